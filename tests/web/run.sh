#!/usr/bin/env bash
# The browser test: installs its npm package (puppeteer-core, which drives Debian's
# chromium) once into the build folder, plays the page, then checks the screenshots.
# Args: SITE_DIR OUT_DIR PNG_PROBE
set -euo pipefail
site="$1"; out="$2"; probe="$3"
here="$(cd "$(dirname "$0")" && pwd)"
[ -f "$site/index.wasm" ] || { echo "FAIL: no browser build in $site (scripts/web.sh build makes it)"; exit 1; }
command -v npm >/dev/null || "$here/../../scripts/deps.sh" npm
node_dir="$(dirname "$site")/node"
if ! cmp -s "$here/package-lock.json" "$node_dir/package-lock.json" 2>/dev/null || [ ! -d "$node_dir/node_modules/puppeteer-core" ]; then
  mkdir -p "$node_dir"
  cp "$here/package.json" "$here/package-lock.json" "$node_dir/"
  (cd "$node_dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
rm -rf "$out"
mkdir -p "$out"
SK_WEB_NODE="$node_dir" node "$here/e2e.mjs" "$site" "$out"

# What the player sees: the menu's sky, coin and home tab; the play screen's yarn colours.
"$probe" "$out/menu.png" size 720x1280 not-blank colour C7DBFF 16 50000 colour F2A81E 24 500 colour FF8A5B 16 5000
"$probe" "$out/play.png" size 720x1280 not-blank colour D64F40 24 2000 colour 55A965 24 2000 colour 4887D3 24 2000
"$probe" "$out/reloaded.png" size 720x1280 not-blank colour C7DBFF 16 50000
echo "the browser test passed; screenshots in $out"
