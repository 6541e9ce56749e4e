#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh test
jobs="$(nproc)"
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Release -DSK_TESTS=ON -DSK_BENCH=ON >/dev/null
cmake --build build/test -j "$jobs"
# The browser build, played by e2e.web_phone.
scripts/web.sh build build/test
ctest --test-dir build/test --output-on-failure -j "$jobs" "$@"
# Fuzz targets and the soak: clang with libFuzzer, ASan and UBSan, in a build folder of their
# own that builds only the libraries they need.
if command -v clang++ >/dev/null; then
  CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=Release -DSK_FUZZ=ON -DSK_TESTS=OFF \
    -DSK_BENCH=OFF "-DCMAKE_CXX_FLAGS_RELEASE=-O1 -gline-tables-only" \
    "-DCMAKE_C_FLAGS_RELEASE=-O1 -gline-tables-only" >/dev/null
  cmake --build build/fuzz -j "$jobs" --target sk_fuzz
  ctest --test-dir build/fuzz --output-on-failure -j "$jobs"
else
  echo "test.sh: clang++ not found; fuzz targets and soak skipped" >&2
fi
