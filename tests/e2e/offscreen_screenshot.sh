#!/usr/bin/env bash
# Offscreen run of the demo scene: screenshots before and during a press on the
# button, checked for the expected colours in known places, and a dump that counts
# the click. Args: BUILD_DIR SOURCE_DIR.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh" "$@"
e2e_need_egl
e2e_work_dir

# The demo's button spans x 260..820, y 690..860 of the 1080x1920 reference layout;
# at 540x960 one unit is half a pixel.
cat > "$work/script.txt" <<SCRIPT
# settle, then look
frames 3
screenshot $work/idle.png
press 540 775
frames 2
screenshot $work/pressed.png
release 540 775
frames 2
dump -
quit
SCRIPT

"$game" --render-demo --offscreen --fixed-step --size 540x960 --data "$source/data" --user-dir "$work/user" \
        --script "$work/script.txt" > "$work/out.txt" 2> "$work/err.txt" || e2e_fail_run "spoolknit failed"

# Sky at the top and bottom, the panel, the green button, the blue and the pink spool.
"$probe" "$work/idle.png" size 540x960 not-blank \
  pixel 270 8 c7dbff 16 \
  pixel 270 940 fce5f0 16 \
  pixel 100 450 fff8ee \
  pixel 150 370 5ed16b \
  pixel 125 860 3676f6 24 \
  pixel 410 860 f5659f 24
# Pressed: the button darkens, the panel around it stays.
"$probe" "$work/pressed.png" size 540x960 pixel 150 370 4aa354 pixel 100 450 fff8ee

grep -q '"text":"Clicks: 1"' "$work/out.txt" || { echo "the dump does not show one click:"; cat "$work/out.txt"; exit 1; }
grep -q '"video":"offscreen"' "$work/out.txt"
echo "offscreen screenshot checks passed"
