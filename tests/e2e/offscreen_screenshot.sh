#!/usr/bin/env bash
# Offscreen run of the demo scene: screenshots before and during a press on the
# button, checked for the expected colours in known places, and a dump that counts
# the click. Args: BUILD_DIR SOURCE_DIR.
set -euo pipefail
build="$1"
source="$2"
game="$build/spoolknit"
probe="$build/png_probe"

if ! ldconfig -p 2>/dev/null | grep -q 'libEGL\.so\.1'; then
  echo "skipped: no libEGL (install libegl1 and libegl-mesa0: scripts/deps.sh test)"
  exit 0
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The demo lays out in 1080x1920 reference units; at 540x960 one unit is half a pixel.
# Button: x 290..790, y 980..1180. Panel: x 90..990, y 520..1400.
cat > "$work/script.txt" <<SCRIPT
# settle, then look
frames 3
screenshot $work/idle.png
press 540 1080
frames 1
screenshot $work/pressed.png
release 540 1080
frames 1
dump $work/dump.json
quit
SCRIPT

"$game" --offscreen --fixed-step --size 540x960 --data "$source/data" --user-dir "$work/user" \
        --script "$work/script.txt" > "$work/out.txt" 2> "$work/err.txt" || {
  echo "spoolknit failed:"; cat "$work/err.txt"; exit 1; }

# Sky at the top, panel, button, and sky again below the panel.
"$probe" "$work/idle.png" size 540x960 not-blank \
  pixel 270 8 edf2ff 16 \
  pixel 60 400 faf2e0 \
  pixel 270 540 ed6b29 \
  pixel 160 500 ed6b29 \
  pixel 140 540 faf2e0 \
  pixel 270 900 c8d6f2 16
# Pressed: the button darkens, the panel around it stays.
"$probe" "$work/pressed.png" size 540x960 pixel 270 540 b24714 pixel 60 400 faf2e0

grep -q '"clicks": 1' "$work/dump.json" || { echo "dump does not show one click:"; cat "$work/dump.json"; exit 1; }
grep -q '"video": "offscreen"' "$work/dump.json"
echo "offscreen screenshot checks passed"
