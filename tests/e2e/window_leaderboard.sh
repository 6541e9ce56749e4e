#!/usr/bin/env bash
# The leaderboard in a real window under Xvfb with real clicks and keys: levels 1 to 3 won
# with the solver's lines, each win followed by the board's climb (a screenshot sequence while
# the player's rank drops), first place and the league-up screen on the way; then the profile:
# a new name typed, an avatar and a flag picked, applied; after a restart the board shows them
# again. The player starts at rank 19, so that three wins reach first place even at the
# lowest rate (at least 6 places each).
# Screenshots go to $SK_E2E_SHOTS (kept) or the run's work folder. Args: BUILD_DIR SOURCE_DIR.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh" "$@"
source "$(dirname "${BASH_SOURCE[0]}")/lib/loop_window.sh"
loop_enter_xvfb "$0"
e2e_work_dir
shots="${SK_E2E_SHOTS:-$work/shots}"
mkdir -p "$shots" "$work/user"

declare -A solution
for n in 1 2 3; do
  solution[$n]="$("$build/spoolknit-solve" --data "$source/data" --no-replay "Level$n.json" | grep -o 'line \[[^]]*\]' | tr -d 'line[]')"
  [ -n "${solution[$n]}" ] || fail "the solver gave no winning line for level $n"
done
printf '{"float": {}, "format": 1, "int": {"PlayerRank": 19}, "text": {}}\n' > "$work/user/preferences.json"

shot() { loop_screenshot "$shots/$1"; }
player() { loop_py "next(r['$1'] for r in d['leaderboardRows'] if r['player'])"; }

# Sends N dumps and screenshots 0.3 s apart in one go (so the shell's pace cannot miss the
# climb) and keeps the player's rank of each dump in ranks.
ranks=()
burst() {
  local prefix="$1" count="$2" k first
  for k in $(seq 1 "$count"); do
    loop_send "wait 0.3"
    loop_send "dump -"
    loop_send "screenshot $shots/${prefix}_$k.png"
  done
  first=$((lines + 1))
  lines=$((lines + count))
  loop_dump_after 1
  ranks=()
  for k in $(seq 1 "$count"); do
    sed -n "$((first + k - 1))p" "$work/out.txt" > "$work/dump.json"
    ranks+=("$(player rank)")
  done
  sed -n "$((lines + 1))p" "$work/out.txt" > "$work/dump.json"
}

promoted=""
play_level() {
  local n="$1" before after
  loop_wait_for "g['gameState'] == 'Menu' and 'Tap to start' in texts and 'Level $n' in texts" 15 40 ||
    fail "level $n: the menu did not come up"
  before="$(loop_py "d['playerRank']")"
  loop_click_rect "next(t['rect'] for t in d['ui']['texts'] if t['text'] == 'Tap to start')"
  loop_wait_for "g['gameState'] == 'Gameplay' and g['isActive']" 15 20 || fail "level $n did not start"
  # shellcheck disable=SC2086
  loop_play_line "Level$n.json" ${solution[$n]}
  loop_wait_for "any(b['name'] == 'RewardMultiplier.claimButton' and b['interactable'] for b in d['buttons'])" 15 30 ||
    fail "level $n: the won screen has no claim button"
  loop_dump_after 30
  loop_click_rect "$(loop_button_rect RewardMultiplier.claimButton)"
  loop_wait_for "d['leaderboard']['shown']" 6 60 || fail "level $n: no board after the won screen"
  loop_true "g['gameState'] == 'FinishSuccess'" || fail "level $n: the menu came before the board"
  after="$(loop_py "d['playerRank']")"
  [ "$after" -lt "$before" ] || fail "level $n: the rank stayed at $before"
  echo "level $n: rank $before -> $after"
  burst "L${n}_climb" 10
  echo "level $n: the player's row read ${ranks[*]}"
  [ "${ranks[0]}" -le "$before" ] || fail "level $n: the climb started at ${ranks[0]}, not $before"
  local k
  for k in $(seq 1 9); do
    [ "${ranks[$k]}" -le "${ranks[$((k - 1))]}" ] || fail "level $n: the player's rank went up during the climb (${ranks[*]})"
  done
  [ "${ranks[9]}" -lt "${ranks[0]}" ] || fail "level $n: the board did not climb (${ranks[*]})"
  loop_wait_for "d['leaderboard']['finished'] or (d['leaderboard']['leagueUpShown'] and any(b['name'] == 'LeagueUpPanel.continueButton' for b in d['buttons']))" 15 40 ||
    fail "level $n: the board could not be left"
  if loop_true "d['leaderboard']['leagueUpShown']"; then
    promoted="$n"
    shot "L${n}_league_up.png"
    loop_true "d['league']['index'] == 1 and d['playerRank'] == 50" || fail "level $n: first place gave $(loop_py "(d['league'], d['playerRank'])")"
    loop_true "'Silver League' in texts and 'Bronze League' in texts" || fail "level $n: the league-up screen names $(loop_py "texts")"
    loop_click_rect "$(loop_button_rect LeagueUpPanel.continueButton)"
  else
    shot "L${n}_board_end.png"
    loop_true "d['leaderboardRows'][0]['rank'] >= 1" || fail "level $n: the board's ranks are off"
    loop_click_rect "$(loop_button_rect LeaderboardPanel.continueButton)"
  fi
  loop_close_rating
  loop_wait_for "g['gameState'] == 'Menu' and not d['leaderboard']['shown'] and 'Level $((n + 1))' in texts" 15 40 ||
    fail "level $n: the board did not lead on to level $((n + 1))"
}

loop_start_game "$work/user"
loop_dump_after 1
for n in 1 2 3; do play_level "$n"; done
[ -n "$promoted" ] || fail "three wins did not reach first place"
echo "first place and the silver league after level $promoted"

# The profile: opened from the board, a new name typed with the keyboard, an avatar and a flag.
loop_click_rect "$(loop_button_rect LeaderboardButton)"
loop_wait_for "d['leaderboard']['shown'] and d['leaderboard']['finished']" 10 20 || fail "the menu's button did not open the board"
shot "board_from_menu.png"
loop_click_rect "$(loop_button_rect LeaderboardPanel.customizationButton)"
loop_wait_for "d['leaderboard']['profileShown']" 10 20 || fail "the profile screen did not open"
shot "profile_name.png"
loop_click_rect "next(t['rect'] for t in d['ui']['texts'] if t['path'].endswith('/NameSelectionPanel.inputText'))"
loop_dump_after 10
xdotool key --delay 60 End BackSpace BackSpace BackSpace BackSpace
xdotool type --delay 60 "Mira K"
loop_wait_for "d['profile']['name'] == 'Mira K'" 10 20 || fail "typing stored the name $(loop_py "d['profile']['name']")"
# Return ends the edit (and, with the keyboard taken, does not start play from the menu).
xdotool key Return
loop_dump_after 10
loop_true "g['gameState'] == 'Menu'" || fail "typing in the name field left the menu"
loop_click_rect "$(loop_button_rect CustomizationPanel.iconButton)"
loop_dump_after 10
loop_click_rect "[b['rect'] for b in d['buttons'] if b['name'] == 'Choice'][4]"
loop_wait_for "d['profile']['iconIndex'] == 4" 10 20 || fail "the avatar click stored $(loop_py "d['profile']['iconIndex']")"
shot "profile_avatar.png"
loop_click_rect "$(loop_button_rect CustomizationPanel.flagButton)"
loop_dump_after 10
loop_click_rect "[b['rect'] for b in d['buttons'] if b['name'] == 'Choice'][9]"
loop_wait_for "d['profile']['countryIndex'] == 9" 10 20 || fail "the flag click stored $(loop_py "d['profile']['countryIndex']")"
shot "profile_flag.png"
loop_click_rect "$(loop_button_rect CustomizationPanel.applyButton)"
loop_wait_for "not d['leaderboard']['profileShown']" 10 20 || fail "apply did not close the profile screen"
loop_true "'Mira K' in texts and $(player name | python3 -c 'import sys; print(repr(sys.stdin.read().strip()))') == 'Mira K'" ||
  fail "the board's row does not show the new name"
shot "board_profile.png"
loop_quit

# A restart keeps the profile, the rank, the score and the league.
rm -f "$work/in"
: > "$work/out.txt"
lines=0
wid=""
loop_start_game "$work/user"
loop_wait_for "g['gameState'] == 'Menu' and 'Tap to start' in texts" 15 40 || fail "the menu did not come back"
loop_true "d['profile'] == {'name': 'Mira K', 'iconIndex': 4, 'countryIndex': 9} and d['league']['index'] == 1" ||
  fail "the restart lost the profile or league: $(loop_py "(d['profile'], d['league'])")"
loop_click_rect "$(loop_button_rect LeaderboardButton)"
loop_wait_for "d['leaderboard']['shown'] and d['leaderboard']['finished']" 10 20 || fail "the board did not open after the restart"
[ "$(player name)" = "Mira K" ] || fail "after the restart the player's row reads $(player name)"
loop_true "'Silver League' in texts" || fail "after the restart the board shows $(loop_py "texts")"
shot "board_after_restart.png"
loop_quit

for f in "$shots"/*.png; do "$probe" "$f" size 540x960 not-blank >/dev/null || fail "$(basename "$f") is blank or mis-sized"; done
echo "all screenshots in $shots"
echo "three wins climbed the board to first place and a new league; the profile survived a restart"
