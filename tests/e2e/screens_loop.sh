#!/usr/bin/env bash
# Offscreen run of the game's screens: loading, menu, settings, start, a won level with
# its confetti and sound, continue to level 2. Taps go through the harness's tap-ui (a press and a
# release at the element's centre, through the UI's event system). Args: BUILD_DIR SOURCE_DIR.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh" "$@"
e2e_need_egl
e2e_work_dir

cat > "$work/script.txt" <<SCRIPT
frames 10
screenshot $work/loading.png
dump $work/loading.json
wait 2
dump $work/menu.json
screenshot $work/menu.png
tap-ui MenuPanel.settingsButton
frames 3
screenshot $work/settings.png
tap-ui SettingsPanel.audioButton
frames 2
dump $work/settings.json
tap-ui SettingsPanel.audioButton
frames 2
tap-ui SettingsPanel.backButton
frames 2
tap-ui TapToStart
frames 3
dump $work/gameplay.json
debug goto 1
frames 40
screenshot $work/won.png
dump $work/won.json
wait 2
tap-ui FinishSuccessPanel.continueButton
wait 4
tap-ui LeaderboardPanel.continueButton
frames 3
dump $work/next.json
quit
SCRIPT

# The continue path: the shipped data with the reward multiplier switched off.
cp -r "$source/data" "$work/data"
sed -i 's/"rewardPanelActive": true/"rewardPanelActive": false/' "$work/data/config/screens.json"
"$game" --offscreen --fixed-step --size 540x960 --data "$work/data" --user-dir "$work/user" \
        --script "$work/script.txt" > "$work/out.txt" 2> "$work/err.txt" || e2e_fail_run "spoolknit failed"

# Panels shown, texts visible and a stored value, read from a dump.
check() {
  local file="$1" expr="$2" what="$3"
  python3 - "$file" "$expr" <<'PY' || { echo "failed: $what"; python3 -c "import json,sys; d=json.load(open(sys.argv[1])); print(d.get('panels'), [t['text'] for t in d.get('texts', [])])" "$file"; exit 1; }
import json, sys
d = json.load(open(sys.argv[1]))
texts = [t["text"] for t in d.get("texts", [])]
names = [b["name"] for b in d.get("buttons", [])]
def objects(nodes):
    for n in nodes:
        yield n
        yield from objects(n.get("children", []))
confetti = sum(1 for o in objects(d["objects"]) if o["name"] == "Confetti" and o["active"])
sys.exit(0 if eval(sys.argv[2]) else 1)
PY
}

check "$work/loading.json" "d['panels'] == ['LoadingPanel'] and any(t.endswith('%') for t in texts)" "the loading screen shows a percentage"
check "$work/menu.json" "'CasualMenuPanel' in d['panels'] and 'Tap to start' in texts and 'Level 1' in texts" "the menu shows level 1 and the start call"
check "$work/settings.json" "'SettingsPanel' in d['panels'] and 'SettingsPanel.audioButton' in names" "the settings screen is up"
check "$work/gameplay.json" "d['panels'] == ['GameplayPanel']" "play started from the start area"
check "$work/won.json" "d['panels'] == ['FinishSuccessPanel'] and 'FinishSuccessPanel.continueButton' in names and confetti > 20" "the won screen with its confetti"
check "$work/won.json" "'Success' in d['game']['sounds']" "the won screen's sound"
check "$work/next.json" "'CasualMenuPanel' in d['panels'] and 'Level 2' in texts" "continue leads to level 2 in the menu"
grep -q '"IsAudioEnabled"' "$work/settings.json" || { echo "sound switch not stored"; exit 1; }

# The loading screen's warm backdrop; the settings card; the won screen's green button.
"$probe" "$work/loading.png" size 540x960 not-blank pixel 20 20 f9e3d3 12
"$probe" "$work/settings.png" not-blank pixel 270 560 fff8ee 16
"$probe" "$work/won.png" not-blank pixel 395 620 6cc070 30
echo "screens loop checks passed"
