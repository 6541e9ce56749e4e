#!/usr/bin/env bash
# The browser build: installs what it needs, builds build/web/site, serves it, tests it.
# Usage: scripts/web.sh build [NATIVE_BUILD_DIR]   (the native build whose baked art the page uses;
#                                                   default build/release)
#        scripts/web.sh serve [PORT]                (serves build/web/site on 127.0.0.1, default 8080)
#        scripts/web.sh test [NATIVE_BUILD_DIR]     (builds, then runs the browser test)
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
web="$root/build/web"
mode="${1:-build}"

build() {
  local native="${1:-build/release}"
  scripts/deps.sh web
  scripts/web-sources.sh "$web/deps"
  # The sprite atlas is baked natively (its packer is one of our tools).
  if [ ! -f "$native/CMakeCache.txt" ]; then
    cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=Release -DSK_TESTS=OFF -DSK_BENCH=OFF >/dev/null
  fi
  cmake --build "$native" -j "$(nproc)" --target sk_art >/dev/null
  export NODE_PATH=/usr/share/nodejs
  if [ ! -f "$web/CMakeCache.txt" ]; then
    emcmake cmake -S . -B "$web" -DCMAKE_BUILD_TYPE=Release -DSK_TESTS=OFF -DSK_BENCH=OFF \
      -DSK_WEB_SOURCES="$web/deps" -DSK_WEB_ART_DIR="$root/$native/art" >/dev/null
  else
    cmake "$web" -DSK_WEB_ART_DIR="$root/$native/art" >/dev/null
  fi
  cmake --build "$web" -j "$(nproc)" --target sk_web_page
}

case "$mode" in
  build) build "${2:-}" ;;
  serve) exec node scripts/web-serve.mjs "$web/site" "${2:-8080}" ;;
  test)
    build "${2:-}"
    tests/web/run.sh "$web/site"
    ;;
  *) echo "web.sh: unknown mode '$mode'" >&2; exit 2 ;;
esac
