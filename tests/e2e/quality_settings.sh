#!/usr/bin/env bash
# Graphics level from the settings screen, offscreen: level 1's menu with the default level
# (hard shadows under the spools on the shelf), the drop-down set to Low (no shadows, stored),
# then a second run on the same user folder that starts with Low (and Low's renderer preset:
# no anti-aliasing). Args: BUILD_DIR SOURCE_DIR.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh" "$@"
e2e_need_egl
e2e_work_dir

run() {
  "$game" --offscreen --fixed-step --size 540x960 --data "$source/data" --user-dir "$work/user" \
          --script "$1" > "$work/out.txt" 2> "$work/err.txt" || e2e_fail_run "spoolknit failed"
}
# Where the first spool's shadow falls on the shelf (540x960 pixels): shaded, or the shelf's
# lit top.
shadowed() { "$probe" "$1" size 540x960 pixel 150 727 f4c6a3 20; }
unshadowed() { "$probe" "$1" size 540x960 pixel 150 727 fff4c4 12; }

# The drop-down's list opens below it; "Item 0" (Low) is at reference (590..910, 1120..1210).
cat > "$work/first.txt" <<SCRIPT
wait 3
screenshot $work/mid.png
tap-ui MenuPanel.settingsButton
wait 1
tap-ui SettingsPanel.qualityDropdown
frames 3
tap 750 1165
frames 3
tap-ui SettingsPanel.backButton
wait 1
screenshot $work/low.png
dump -
quit
SCRIPT
run "$work/first.txt"
shadowed "$work/mid.png" || { echo "the default level shows no shadow under the spool"; exit 1; }
unshadowed "$work/low.png" || { echo "Low still shows the shadow"; exit 1; }
grep -q '"shadows":"none"' "$work/out.txt" || { echo "the dump does not show Low:"; cat "$work/out.txt"; exit 1; }
grep -Eq '"Quality": *0' "$work/user/preferences.json" || { echo "Low was not stored"; exit 1; }

# A restart keeps Low from the first frame on.
cat > "$work/second.txt" <<SCRIPT
wait 3
screenshot $work/restart.png
dump -
quit
SCRIPT
run "$work/second.txt"
unshadowed "$work/restart.png" || { echo "after a restart the shadow is back"; exit 1; }
grep -q '"level":"Low"' "$work/out.txt" || { echo "the restart did not apply Low:"; cat "$work/out.txt"; exit 1; }
# Low's renderer preset has no anti-aliasing; the frame targets made at start took it.
grep -Eq '"framebuffer":\[[0-9,]+\],"msaaSamples":0' "$work/out.txt" ||
  { echo "the restart kept anti-aliasing on:"; cat "$work/out.txt"; exit 1; }
echo "quality settings checks passed"
