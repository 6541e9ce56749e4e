#!/usr/bin/env bash
# Level 1 in a real window under Xvfb with real clicks: "Tap to start" (its rect from the
# dump), the solver's winning line clicked spool by spool, the won screen with its confetti
# in a screenshot, the claim button, and level 2 in the menu. Args: BUILD_DIR SOURCE_DIR.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh" "$@"
source "$(dirname "${BASH_SOURCE[0]}")/lib/loop_window.sh"
loop_enter_xvfb "$0"
e2e_work_dir

line="$("$build/spoolknit-solve" --data "$source/data" Level1.json | grep -o 'line \[[^]]*\]' | tr -d 'line[]')"
[ -n "$line" ] || fail "the solver gave no winning line for level 1"

loop_start_game "$work/user"
loop_wait_for "g['gameState'] == 'Menu' and 'Tap to start' in texts" 15 40 || fail "the menu did not come up"
loop_true "g['level'] == 1 and 'Level 1' in texts" || fail "the menu does not show level 1"

loop_click_rect "next(t['rect'] for t in d['ui']['texts'] if t['text'] == 'Tap to start')"
loop_wait_for "g['gameState'] == 'Gameplay' and g['liveCamera'] == 'GameCamera' and g['isActive']" 15 20 ||
  fail "the click on \"Tap to start\" did not start play"
stitches="$(loop_py "g['stitchCount']")"; echo "stitches at start: $stitches"

# shellcheck disable=SC2086
loop_play_line Level1.json $line
loop_true "g['stitchCount'] > $stitches" || fail "no stitches were knitted"
# The won screen opens 0.99 s after the last spool; its confetti flies for a little over two
# seconds. Dumps and screenshots are asked for in one go, so the shell's pace cannot make the
# screenshot miss it; the first screenshot after the screen is up is checked.
for k in $(seq 1 16); do
  loop_send "wait 0.15"
  loop_send "dump -"
  loop_send "screenshot $work/won_$k.png"
done
lines=$((lines + 16))
loop_dump_after 1
won=""
for k in $(seq 1 16); do
  sed -n "$((lines - 17 + k))p" "$work/out.txt" > "$work/dump.json"
  if loop_true "g['gameState'] == 'FinishSuccess' and 'FinishSuccessPanel' in d['panels']"; then won="$k"; break; fi
done
[ -n "$won" ] || fail "level 1 was not won"
sed -n "${lines}p" "$work/out.txt" > "$work/dump.json"
loop_true "g['level'] == 2" || fail "the stored level did not move on"
for _ in $(seq 1 50); do [ -s "$work/won_16.png" ] && break; sleep 0.1; done
[ -n "${SK_E2E_KEEP:-}" ] && cp "$work"/won_*.png "$SK_E2E_KEEP"/
# The pieces spread out over the next half second; pink is a confetti colour the won screen
# itself does not use.
confetti=""
for k in $(seq $((won + 1)) $((won + 3))); do
  [ -s "$work/won_$k.png" ] || continue
  if "$probe" "$work/won_$k.png" size 540x960 not-blank colour EF6F8E 20 300; then confetti="$k"; break; fi
done
[ -n "$confetti" ] || fail "the won screen shows no confetti"
[ -n "${SK_E2E_KEEP:-}" ] && cp "$work/won_$confetti.png" "$SK_E2E_KEEP/loop_won.png"

# The multiplier opens after the pop-in; its claim button continues.
loop_wait_for "any(b['name'] == 'RewardMultiplier.claimButton' and b['interactable'] for b in d['buttons'])" 15 20 ||
  fail "the won screen has no claim button"
loop_dump_after 30
loop_click_rect "$(loop_button_rect RewardMultiplier.claimButton)"
loop_leave_board
loop_wait_for "g['gameState'] == 'Menu' and 'CasualMenuPanel' in d['panels'] and 'Level 2' in texts" 15 40 ||
  fail "continuing did not lead to level 2 in the menu"
loop_true "g['level'] == 2 and g['levelFile'] == 'Level2.json'" || fail "the menu's level is not level 2"
loop_true "d['currencies']['Gold']['stored'] > 0" || fail "the claim credited no gold"
[ -n "${SK_E2E_KEEP:-}" ] && loop_screenshot "$SK_E2E_KEEP/loop_menu2.png"

loop_quit
echo "level 1 won with real clicks, continued to level 2"
