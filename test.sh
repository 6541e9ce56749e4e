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
