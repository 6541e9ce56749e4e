#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh test
jobs="$(nproc)"
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Release -DSK_TESTS=ON -DSK_BENCH=ON >/dev/null
cmake --build build/test -j "$jobs"

# The browser build (played by e2e.web_phone) and the fuzz targets and the soak (clang with
# libFuzzer, ASan and UBSan, in a build folder of their own that builds only the libraries
# they need) build at the lowest priority beside the native tests, which leave cores idle
# while the real-window runs wait on their frames.
side_builds() {
  scripts/web.sh build build/test
  if command -v clang++ >/dev/null; then
    CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=Release -DSK_FUZZ=ON -DSK_TESTS=OFF \
      -DSK_BENCH=OFF "-DCMAKE_CXX_FLAGS_RELEASE=-O1 -gline-tables-only" \
      "-DCMAKE_C_FLAGS_RELEASE=-O1 -gline-tables-only" >/dev/null
    cmake --build build/fuzz -j "$jobs" --target sk_fuzz
  else
    echo "test.sh: clang++ not found; fuzz targets and soak skipped" >&2
  fi
}
side_log=build/test/side-builds.log
(renice -n 19 -p "$BASHPID" >/dev/null; side_builds) > "$side_log" 2>&1 &
side=$!
status=0
ctest --test-dir build/test --output-on-failure -j "$jobs" -LE '^web$' "$@" || status=$?
wait "$side" || { cat "$side_log"; echo "test.sh: the browser or fuzz build failed (above)" >&2; exit 1; }
echo "test.sh: browser and fuzz builds done (log: $side_log)"
ctest --test-dir build/test --output-on-failure -L '^web$' "$@" || status=$?
if [ -f build/fuzz/CTestTestfile.cmake ]; then
  ctest --test-dir build/fuzz --output-on-failure -j "$jobs" || status=$?
fi
exit "$status"
