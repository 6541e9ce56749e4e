#!/usr/bin/env bash
# Installs what is missing, builds the game in Release and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh play
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DSK_TESTS=OFF -DSK_BENCH=OFF >/dev/null
cmake --build build/release -j "$(nproc)" --target spoolknit
exec build/release/spoolknit --data data "$@"
