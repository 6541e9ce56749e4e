#!/usr/bin/env bash
# Installs what is missing, builds the game in Release and starts it (--web: in a browser).
set -euo pipefail
cd "$(dirname "$0")"
# --web [PORT]: the browser build, served on 127.0.0.1 (the address is printed).
if [ "${1:-}" = "--web" ]; then
  scripts/web.sh build build/release
  exec scripts/web.sh serve "${2:-8080}"
fi
scripts/deps.sh play
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DSK_TESTS=OFF -DSK_BENCH=OFF >/dev/null
cmake --build build/release -j "$(nproc)" --target spoolknit
exec build/release/spoolknit --data data "$@"
