#!/usr/bin/env bash
# The headless capture (spoolknit --capture IN OUT): a shipped level comes back byte for
# byte, a hand-made record gets its cover flags, stand count and start height from the
# scene, and a record that does not load writes nothing. Args: BUILD_DIR SOURCE_DIR.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh" "$@"
e2e_work_dir

for n in 1 5 7; do
  "$game" --capture "$source/data/levels/Level$n.json" "$work/Level$n.json" --data "$source/data" > "$work/out.txt" 2> "$work/err.txt" ||
    e2e_fail_run "capture of Level$n failed"
  cmp -s "$source/data/levels/Level$n.json" "$work/Level$n.json" || {
    echo "Level$n changed on capture:"; diff "$source/data/levels/Level$n.json" "$work/Level$n.json" || true; exit 1; }
done
grep -q "Saved Level7.json" "$work/out.txt"

# Two stands in a column below 0 with their flags the wrong way round, and stale counts.
cat > "$work/hand.json" <<'JSON'
{
  "rollerHolderDataList": [
    {"firstColorType": 3, "secondColorType": 0, "position": [0, -9, 0], "enableToPick": true, "isWild": false, "startWithoutSleeve": false},
    {"firstColorType": 1, "secondColorType": 3, "position": [0, -6, 0], "enableToPick": false, "isWild": false, "startWithoutSleeve": true}
  ],
  "spawnNewRollerCount": 1,
  "levelWallDataList": [{"position": [0, -10.5, 0], "scale": [10, 0.5, 3]}],
  "levelStartingHeight": 12,
  "rollerHolderCount": 5,
  "hasMultiplerFloors": false,
  "cameraMoveDataList": [{"cameraPosY": -9}],
  "currentCameraMoveDataIndex": 0,
  "levelStartingColorType": 3,
  "hasFingerTutorial": false,
  "showReversedRollers": false,
  "hasTextTutorial": true,
  "fingerShowAmount": 0,
  "rollerHoldersToShowPositions": [],
  "levelTutorialText": "Kept as written",
  "revealSpawner": false,
  "rainbowTutorial": false
}
JSON
"$game" --capture "$work/hand.json" "$work/captured.json" --data "$source/data" > /dev/null 2> "$work/err.txt" ||
  e2e_fail_run "capture failed"
flags="$(grep -o '"enableToPick": [a-z]*' "$work/captured.json" | tr '\n' ' ')"
[ "$flags" = '"enableToPick": false "enableToPick": true ' ] || { echo "cover flags: $flags"; exit 1; }
grep -q '"rollerHolderCount": 2,' "$work/captured.json" || { echo "stand count not 2"; cat "$work/captured.json"; exit 1; }
grep -q '"levelStartingHeight": 0.0,' "$work/captured.json" || { echo "start height not 0"; cat "$work/captured.json"; exit 1; }
grep -q '"levelTutorialText": "Kept as written",' "$work/captured.json"
grep -q '"cameraPosY": -9' "$work/captured.json"

# No camera entry: refused, and the output is left alone.
sed 's/\[{"cameraPosY": -9}\]/[]/' "$work/hand.json" > "$work/broken.json"
echo "previous" > "$work/kept.json"
if "$game" --capture "$work/broken.json" "$work/kept.json" --data "$source/data" > /dev/null 2> "$work/err.txt"; then
  echo "a record without camera entries was captured"; exit 1
fi
grep -q "at least one camera entry" "$work/err.txt" || { echo "no message:"; cat "$work/err.txt"; exit 1; }
[ "$(cat "$work/kept.json")" = "previous" ]
echo "editor capture checks passed"
