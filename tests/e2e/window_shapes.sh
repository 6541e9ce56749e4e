#!/usr/bin/env bash
# Window shapes in a real window under Xvfb with real xdotool clicks: a landscape 1280x720
# window shows the portrait game whole between bars ("Tap to start" clicked where it is drawn,
# then a spool), the window is resized to a narrow 360x960 one and level 1 is won there with
# clicks at the new place. Args: BUILD_DIR SOURCE_DIR.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh" "$@"
source "$(dirname "${BASH_SOURCE[0]}")/lib/loop_window.sh"
loop_enter_xvfb "$0"
e2e_work_dir

line="$("$build/spoolknit-solve" --data "$source/data" Level1.json | grep -o 'line \[[^]]*\]' | tr -d 'line[]')"
[ -n "$line" ] || fail "the solver gave no winning line for level 1"
read -r -a moves <<<"$line"
# The bars' colour, from the window config.
bar="$(python3 -c "import json, sys
c = json.load(open(sys.argv[1]))['barColor']
print(''.join('%02X' % round(v * 255) for v in c[:3]))" "$source/data/config/window.json")"

loop_start_game "$work/user" 1280x720
loop_wait_for "g['gameState'] == 'Menu' and 'Tap to start' in texts" 15 40 || fail "the menu did not come up"
loop_true "d['app']['screenRect'] == [437, 0, 405, 720]" ||
  fail "a 1280x720 window does not show a centred 405x720 screen: $(loop_py "d['app']['screenRect']")"
# The menu's texts keep the portrait layout: none overlaps another.
loop_true "not any(a['rect'][0] < b['rect'][0] + b['rect'][2] and b['rect'][0] < a['rect'][0] + a['rect'][2] and a['rect'][1] < b['rect'][1] + b['rect'][3] and b['rect'][1] < a['rect'][1] + a['rect'][3] for i, a in enumerate(d['ui']['texts']) for b in d['ui']['texts'][i + 1:] if a['text'] and b['text'] and not (a['path'].startswith(b['path']) or b['path'].startswith(a['path'])))" ||
  fail "texts of the menu overlap in a landscape window"
loop_screenshot "$work/landscape.png"
"$probe" "$work/landscape.png" size 1280x720 not-blank pixel 100 360 "$bar" 4 pixel 1180 360 "$bar" 4 > "$work/probe.txt" ||
  fail "the landscape window shows no bars: $(grep FAIL "$work/probe.txt" | tr '\n' ' ')"
[ -n "${SK_E2E_KEEP:-}" ] && cp "$work/landscape.png" "$SK_E2E_KEEP/shape_landscape.png"

loop_click_rect "next(t['rect'] for t in d['ui']['texts'] if t['text'] == 'Tap to start')"
loop_wait_for "g['gameState'] == 'Gameplay' and g['liveCamera'] == 'GameCamera' and g['isActive']" 15 20 ||
  fail "the click on \"Tap to start\" in a landscape window did not start play"
loop_play_line Level1.json "${moves[0]}"

# Narrow and tall: bars above and below; the clicks follow the screen.
xdotool windowsize "$wid" 360 960
loop_wait_for "d['app']['window'] == [360, 960]" 15 40 || fail "the window was not resized"
loop_true "d['app']['screenRect'] == [0, 160, 360, 640]" ||
  fail "a 360x960 window does not show a centred 360x640 screen: $(loop_py "d['app']['screenRect']")"
loop_play_line Level1.json "${moves[@]:1}"
loop_wait_for "g['levelHasEnded']" 15 20 || fail "level 1 did not end after its winning line"
loop_screenshot "$work/narrow.png"
"$probe" "$work/narrow.png" size 360x960 not-blank pixel 180 40 "$bar" 4 pixel 180 920 "$bar" 4 > "$work/probe.txt" ||
  fail "the narrow window shows no bars: $(grep FAIL "$work/probe.txt" | tr '\n' ' ')"
loop_wait_for "g['gameState'] == 'FinishSuccess'" 15 20 || fail "level 1 was not won in the resized window"

loop_quit
echo "landscape and resized windows played with real clicks"
