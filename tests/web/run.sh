#!/usr/bin/env bash
# The browser test: installs its npm package (puppeteer-core, which drives Debian's
# chromium) once into the build folder, plays the page, then checks the screenshots.
# Args: SITE_DIR OUT_DIR PNG_PROBE
set -euo pipefail
site="$1"; out="$2"; probe="$3"
here="$(cd "$(dirname "$0")" && pwd)"
node_dir="$(dirname "$site")/node"
if ! cmp -s "$here/package-lock.json" "$node_dir/package-lock.json" 2>/dev/null || [ ! -d "$node_dir/node_modules/puppeteer-core" ]; then
  mkdir -p "$node_dir"
  cp "$here/package.json" "$here/package-lock.json" "$node_dir/"
  (cd "$node_dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
rm -rf "$out"
mkdir -p "$out"
SK_WEB_NODE="$node_dir" node "$here/e2e.mjs" "$site" "$out"
