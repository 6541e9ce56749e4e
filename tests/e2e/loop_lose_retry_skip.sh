#!/usr/bin/env bash
# A level past the teaching ones, lost in a real window under Xvfb with real clicks: the
# solver's shortest losing line is clicked (the chest included), the lost screen's retry
# button brings the same level back to the menu, a second loss, and its skip button moves
# the menu and the stored level on by one. Args: BUILD_DIR SOURCE_DIR.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh" "$@"
source "$(dirname "${BASH_SOURCE[0]}")/lib/loop_window.sh"
loop_enter_xvfb "$0"
e2e_work_dir

level=9
file="Level$level.json"
line="$("$build/spoolknit-solve" --data "$source/data" --losing-line "$file" | grep -o 'line \[[^]]*\]' | tr -d 'line[]')"
[ -n "$line" ] || fail "the solver gave no losing line for $file"
echo "losing line of $file: $line"

# A player who has met the sewing chest (level 4 introduces it).
mkdir -p "$work/user"
printf '{"float": {}, "format": 1, "int": {"revealSpawner": 1}, "text": {}}\n' > "$work/user/preferences.json"

# The level is chosen while the loading screen is up, before the first level is built.
loop_start_game "$work/user"
loop_dump_after 1
loop_true "g['gameState'] == 'Loading'" || fail "the game did not open on the loading screen"
loop_send "debug goto $level"
loop_wait_for "g['gameState'] == 'Menu' and 'Tap to start' in texts" 15 40 || fail "the menu did not come up"
loop_true "g['level'] == $level and g['levelFile'] == '$file' and 'Level $level' in texts" ||
  fail "debug goto $level did not bring level $level to the menu"

# Starts the level with a click on "Tap to start" and loses it along the line.
lose() {
  loop_click_rect "next(t['rect'] for t in d['ui']['texts'] if t['text'] == 'Tap to start')"
  loop_wait_for "g['gameState'] == 'Gameplay' and g['isActive']" 15 20 || fail "the click on \"Tap to start\" did not start play"
  loop_true "g['levelFile'] == '$file'" || fail "play started on $(loop_py "g['levelFile']")"
  # shellcheck disable=SC2086
  loop_play_line "$file" $line
  loop_wait_for "g['gameState'] == 'FinishFail' and 'FinishFailPanel' in d['panels']" 10 30 || fail "the level was not lost"
  loop_true "g['level'] == $level" || fail "a loss moved the stored level"
  loop_wait_for "all(any(b['name'] == n and b['interactable'] for b in d['buttons']) for n in ('FinishFailPanel.retryButton', 'FinishFailPanel.passButton'))" 15 10 ||
    fail "the lost screen lacks its retry and skip buttons"
}

lose
loop_dump_after 30
loop_screenshot "$work/lost.png"
"$probe" "$work/lost.png" size 540x960 not-blank
[ -n "${SK_E2E_KEEP:-}" ] && cp "$work/lost.png" "$SK_E2E_KEEP/loop_lost.png"

loop_click_rect "$(loop_button_rect FinishFailPanel.retryButton)"
loop_wait_for "g['gameState'] == 'Menu' and 'CasualMenuPanel' in d['panels']" 15 20 || fail "retry did not return to the menu"
loop_true "g['level'] == $level and g['levelFile'] == '$file' and 'Level $level' in texts" || fail "retry did not rebuild level $level"
[ -n "${SK_E2E_KEEP:-}" ] && loop_screenshot "$SK_E2E_KEEP/loop_retry_menu.png"

lose
loop_dump_after 30
loop_click_rect "$(loop_button_rect FinishFailPanel.passButton)"
next=$((level + 1))
loop_wait_for "g['gameState'] == 'Menu' and 'CasualMenuPanel' in d['panels']" 15 20 || fail "skip did not return to the menu"
loop_true "g['level'] == $next and g['prefs']['Level'] == $next and g['levelFile'] == 'Level$next.json' and 'Level $next' in texts" ||
  fail "skip did not move on to level $next"
[ -n "${SK_E2E_KEEP:-}" ] && loop_screenshot "$SK_E2E_KEEP/loop_skip_menu.png"

loop_quit
echo "level $level lost twice with real clicks; retry rebuilt it, skip moved on to level $next"
