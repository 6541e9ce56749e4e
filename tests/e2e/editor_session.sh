#!/usr/bin/env bash
# A designer's round trip on a copy of the data: open level 5 in the editor (offscreen),
# solve it, move the stand that covers another, save, then play level 5 and find the stand
# where it was put and the one below it free. The verdicts the editor shows on opening
# (Solve) and after the save are the ones spoolknit-solve prints for the files. The editor's
# screenshots are checked for its panel, the stack, the selection and the verdict line.
# Args: BUILD_DIR SOURCE_DIR.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh" "$@"
e2e_need_egl
e2e_work_dir
cp -r "$source/data" "$work/data"

cat > "$work/edit.txt" <<SCRIPT
frames 3
editor-solve
frames 2
dump -
editor-select 1
frames 2
screenshot $work/selected.png
editor-move 1 0 3
frames 2
editor-save
frames 2
screenshot $work/saved.png
dump -
quit
SCRIPT
"$game" --editor 5 --offscreen --fixed-step --data "$work/data" --user-dir "$work/user" \
        --script "$work/edit.txt" > "$work/edit_out.txt" 2> "$work/err.txt" || e2e_fail_run "editor failed"
grep -q '"status":"Saved Level5.json"' "$work/edit_out.txt" || { echo "not saved:"; cat "$work/edit_out.txt"; exit 1; }
grep -q '"position": \[0.0, 3.0, 0.0\]' "$work/data/levels/Level5.json" || { echo "the stand did not move"; exit 1; }
cmp -s "$source/data/levels/Level5.json" "$work/data/levels/Level5.json" && { echo "Level5.json unchanged"; exit 1; }

# The verdict of each dump (the first: Solve on the shipped level, the second: after the
# save) against the tool's line for the same file.
verdict() { grep '"editor"' "$work/edit_out.txt" | sed -n "$1p" | grep -o '"verdict":"[^"]*"' | sed 's/^"verdict":"//; s/"$//'; }
tool() { "$build/spoolknit-solve" --data "$work/data" "$1" | grep '^Level5.json: ' | sed 's/^Level5.json: //'; }
opened="$(verdict 1)"
saved="$(verdict 2)"
[ -n "$opened" ] && [ -n "$saved" ] || { echo "no verdict in the dumps:"; cat "$work/edit_out.txt" | head -c 3000; exit 1; }
expected_opened="$(tool "$source/data/levels/Level5.json")"
expected_saved="$(tool "$work/data/levels/Level5.json")"
[ "$opened" = "$expected_opened" ] || { printf 'Solve verdict differs:\n editor: %s\n tool:   %s\n' "$opened" "$expected_opened"; exit 1; }
[ "$saved" = "$expected_saved" ] || { printf 'verdict after save differs:\n editor: %s\n tool:   %s\n' "$saved" "$expected_saved"; exit 1; }
grep '"editor"' "$work/edit_out.txt" | sed -n 2p | grep -q '"current":true,.*"ofSavedFile":true' || {
  echo "the verdict after the save is not of the saved file"; exit 1; }
[ "$opened" != "$saved" ] || { echo "the verdict did not change with the move: $saved"; exit 1; }
echo "verdict after the save: $saved"

# 1280x800: the panel's light background on the right, sky on the left, the selection's
# yellow around stand 1 (at the screen's left of the middle, where world -3 shows).
"$probe" "$work/selected.png" size 1280x800 not-blank pixel 1270 590 f7f2fb 12 pixel 20 20 c7dbff 24
# After the save the verdict line is green (level 5 is winnable without the chest).
"$probe" "$work/saved.png" size 1280x800 pixel 1258 697 ccedcc 12

# A player who has reached level 5.
mkdir -p "$work/player"
cat > "$work/player/preferences.json" <<'PREFS'
{"float": {}, "format": 1, "int": {"Level": 5}, "text": {}}
PREFS
cat > "$work/play.txt" <<SCRIPT
wait 2
start
wait 2
dump -
quit
SCRIPT
"$game" --headless --data "$work/data" --user-dir "$work/player" --script "$work/play.txt" > "$work/play_out.txt" 2> "$work/err.txt" || e2e_fail_run "game failed"
line="$(grep '"gameState"' "$work/play_out.txt" | tail -1)"
echo "$line" | grep -q '"levelFile":"Level5.json"' || { echo "not level 5: $line" | head -c 600; exit 1; }
echo "$line" | grep -q '"first":"Blue","isWild":false,"position":\[0.0,3.0,0.0\]' || {
  echo "the moved stand is not in play:"; echo "$line" | head -c 1500; exit 1; }
echo "$line" | grep -q '"enableToPick":true,"first":"Red","isWild":false,"position":\[-3.0,0.0,0.0\]' || {
  echo "the uncovered stand is not free:"; echo "$line" | head -c 1500; exit 1; }
echo "editor session checks passed"
