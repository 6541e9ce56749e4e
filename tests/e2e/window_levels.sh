#!/usr/bin/env bash
# Levels 1 to 5 and a three-floor level played in a real window under Xvfb with real xdotool
# clicks, as a player plays them: the menu, "Tap to start", the solver's winning line clicked
# spool by spool (the sewing chest on level 4), the camera coming down on the tall levels, the
# won screen, its claim button and the next level in the menu. A second run opens on level 20
# from saved progress and wins it over its three floors. Screenshots of the key moments go to
# $SK_E2E_SHOTS (kept) or the run's work folder. Args: BUILD_DIR SOURCE_DIR.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh" "$@"
source "$(dirname "${BASH_SOURCE[0]}")/lib/loop_window.sh"
loop_enter_xvfb "$0"
e2e_work_dir
shots="${SK_E2E_SHOTS:-$work/shots}"
mkdir -p "$shots"

tall=20
declare -A solution
for n in 1 2 3 4 5 $tall; do
  solution[$n]="$("$build/spoolknit-solve" --data "$source/data" --no-replay "Level$n.json" | grep -o 'line \[[^]]*\]' | tr -d 'line[]')"
  [ -n "${solution[$n]}" ] || fail "the solver gave no winning line for level $n"
  echo "winning line of level $n: ${solution[$n]}"
done
[[ " ${solution[4]} " == *" C "* ]] || fail "level 4's winning line does not use the chest"

# Camera heights of a level file, one a line.
heights_of() {
  python3 -c "import json, sys; [print(c['cameraPosY']) for c in json.load(open(sys.argv[1]))['cameraMoveDataList']]" \
    "$source/data/levels/$1"
}
shot() { loop_screenshot "$shots/$1"; }
# Checks a screenshot with png_probe: colour RRGGBB TOL MIN... (at least MIN pixels within TOL).
probe() {
  local file="$1"
  shift
  "$probe" "$shots/$file" size 540x960 not-blank "$@" > "$work/probe.txt" ||
    fail "$file does not look right: $(grep FAIL "$work/probe.txt" | tr '\n' ' ')"
}
# The main colour (RRGGBB) of a level's starting colour, from the palette.
start_colour() {
  python3 -c "import json, sys
level = json.load(open(sys.argv[1]))['levelStartingColorType']
palette = json.load(open(sys.argv[2]))['colorDictionary']
rgba = palette['valueData'][palette['keyData'].index(level)]
print(''.join('%02X' % round(c * 255) for c in rgba[:3]))" "$source/data/levels/$1" "$source/data/config/palette.json"
}

# The knitted panel hangs at the same height above the camera in every menu: the first menu
# gives the height of its moving parent and of the knitting spot, also after a tall level.
panel=""
spot=""
check_menu_panel() {
  local offset
  loop_dump_after 30
  offset="$(loop_py "round(obj('KnitPlacementParent')[1] - g['cameraHeight'], 2)")"
  if [ -z "$panel" ]; then
    panel="$offset"
    spot="$(loop_py "round(obj('KnitPlacementManager')[1] - g['cameraHeight'], 2)")"
    return 0
  fi
  [ "$offset" = "$panel" ] || fail "level $1's menu: the knitted panel hangs at $offset above the camera, not $panel"
}

# From the menu of level $1: starts it, plays its line (checking every descent against the
# file's camera heights and the chest's charges), wins it and claims the reward. Leaves the
# game in the next level's menu.
play_level() {
  local n="$1" file="Level$1.json" move count=0 total descents=0 chest_used="" height visible
  local -a moves heights
  read -r -a moves <<<"${solution[$n]}"
  mapfile -t heights < <(heights_of "$file")
  total="${#moves[@]}"

  loop_wait_for "g['gameState'] == 'Menu' and 'CasualMenuPanel' in d['panels'] and 'Tap to start' in texts" 15 40 ||
    fail "level $n: the menu did not come up"
  # (On opening with saved progress the label can read "Level 1" for a moment.)
  loop_wait_for "'Level $n' in texts" 15 8 ||
    fail "level $n: the menu's label reads $(loop_py "[t for t in texts if t.startswith('Level')]")"
  loop_true "g['level'] == $n and g['levelFile'] == '$file'" || fail "level $n: the menu holds $(loop_py "g['levelFile']")"
  check_menu_panel "$n"
  shot "L${n}_1_menu.png"
  # The panel of start stitches in the level's starting colour.
  probe "L${n}_1_menu.png" colour "$(start_colour "$file")" 30 8000

  loop_click_rect "next(t['rect'] for t in d['ui']['texts'] if t['text'] == 'Tap to start')"
  loop_wait_for "g['gameState'] == 'Gameplay' and g['liveCamera'] == 'GameCamera' and g['isActive']" 15 20 ||
    fail "level $n: the click on \"Tap to start\" did not start play"
  loop_wait_still
  height="$(loop_py "g['cameraHeight']")"
  awk -v a="$height" -v b="${heights[0]}" 'BEGIN { exit !(a - b < 0.01 && b - a < 0.01) }' ||
    fail "level $n: play starts at camera height $height, not ${heights[0]}"
  shot "L${n}_2_start.png"

  for move in "${moves[@]}"; do
    count=$((count + 1))
    loop_wait_still
    # The last visible spool of a floor with stands left below: its knitting brings the camera down.
    visible="$(loop_py "sum(1 for s in g['stands'] if s['visible'])")"
    if [ "$move" != C ] && [ "$visible" = 1 ] && loop_true "len(g['stands']) > 1"; then
      shot "L${n}_descent$((descents + 1))_before.png"
    fi
    local chest_before
    chest_before="$(loop_py "g['chestCount']")"
    if [ "$move" = C ] && [ -z "$chest_used" ]; then
      # The first chest tap is played here, to catch the new spool on its way out of the chest.
      chest_used=1
      shot "L${n}_chest_before.png"
      loop_wait_still
      [ "$(loop_py "g.get('chestScreen')")" != None ] || fail "level $n: the chest is not on screen"
      loop_click_chest "$(loop_py "g['chestScreen']")" "$chest_before"
      loop_dump_after 20
      shot "L${n}_chest_release.png"
      probe "L${n}_chest_release.png" colour E97189 20 1000
      loop_wait_for "g['levelHasEnded'] or (g['chestCount'] < $chest_before and not g['queue'] and g['isActive'])" 15 40 ||
        fail "level $n: the click on the chest released nothing"
      echo "played C"
    else
      loop_play_line "$file" "$move"
    fi
    if [ "$move" = C ]; then
      loop_true "g['chestCount'] == $chest_before - 1" || fail "level $n: the chest count did not drop by one"
    fi
    if [ "$count" -lt "$total" ] && loop_true "g['levelHasEnded']"; then
      fail "level $n: the level ended after move $count of $total"
    fi
    height="$(loop_py "g.get('cameraHeight')")"
    if ! awk -v a="$height" -v b="${heights[$descents]}" 'BEGIN { exit !(a - b < 0.01 && b - a < 0.01) }'; then
      descents=$((descents + 1))
      [ "$descents" -lt "${#heights[@]}" ] || fail "level $n: the camera moved past its last height (now $height)"
      loop_wait_still
      height="$(loop_py "g['cameraHeight']")"
      awk -v a="$height" -v b="${heights[$descents]}" 'BEGIN { exit !(a - b < 0.01 && b - a < 0.01) }' ||
        fail "level $n: the camera came down to $height, not ${heights[$descents]}"
      loop_true "any(s['visible'] for s in g['stands'])" || fail "level $n: no spool in view after the descent"
      loop_true "abs(obj('KnitPlacementManager')[1] - g['cameraHeight'] - $spot) < 0.01" ||
        fail "level $n: the knitting spot did not come down with the camera ($(loop_py "obj('KnitPlacementManager')"))"
      echo "level $n: camera down to $height after move $count"
      shot "L${n}_descent${descents}_after.png"
    fi
    if [ "$count" = $(((total + 1) / 2)) ] && [ "$count" != "$total" ]; then shot "L${n}_3_midplay.png"; fi
  done
  [ "$descents" = $((${#heights[@]} - 1)) ] ||
    fail "level $n: the camera came down $descents times over ${#heights[@]} heights"

  loop_wait_for "g['gameState'] == 'FinishSuccess' and 'FinishSuccessPanel' in d['panels']" 10 30 ||
    fail "level $n was not won"
  loop_true "g['level'] == $n + 1 and g['prefs']['Level'] == $n + 1" || fail "level $n: the stored level did not move on"
  loop_wait_for "any(b['name'] == 'RewardMultiplier.claimButton' and b['interactable'] for b in d['buttons'])" 15 20 ||
    fail "level $n: the won screen has no claim button"
  loop_dump_after 30
  shot "L${n}_4_won.png"
  # The cream card and its gold star.
  probe "L${n}_4_won.png" colour FFF1DE 12 50000 colour FFD158 24 1000
  local gold
  gold="$(loop_py "d['currencies']['Gold']['stored']")"
  loop_click_rect "$(loop_button_rect RewardMultiplier.claimButton)"
  loop_leave_board
  loop_wait_for "g['gameState'] == 'Menu' and g['levelFile'] == 'Level$((n + 1)).json'" 15 40 ||
    fail "level $n: the claim did not lead to the next level's menu"
  loop_true "d['currencies']['Gold']['stored'] > $gold" || fail "level $n: the claim credited no gold"
  # The rating prompt comes up once per install, on the first return to the menu once the stored
  # level reaches its review level (3): after level 2 here, after the tall level in the second game.
  if [ "$n" = 2 ] || [ "$n" = "$tall" ]; then
    loop_wait_for "'RateUsPanel' in d['panels'] and any(b['name'] == 'RateUsPanel.backButton' and b['interactable'] for b in d['buttons'])" 15 20 ||
      fail "level $n: no rating prompt on the return to the menu"
    shot "L${n}_5_rate.png"
    loop_click_rect "$(loop_button_rect RateUsPanel.backButton)"
    loop_wait_for "'RateUsPanel' not in d['panels']" 15 20 || fail "level $n: the rating prompt did not close"
  fi
  echo "level $n won in $count moves ($descents descents), game clock $(loop_py "round(d['unscaledTime'])") s, wall ${SECONDS} s"
}

# A new player: levels 1 to 5 in order.
loop_start_game "$work/user"
loop_dump_after 1
for n in 1 2 3 4 5; do play_level "$n"; done
loop_wait_for "g['gameState'] == 'Menu' and 'Tap to start' in texts and 'Level 6' in texts" 15 40 ||
  fail "level 6 is not in the menu after level 5"
check_menu_panel 6
shot "L6_1_menu.png"
loop_quit

# A player whose saved progress stands at the three-floor level.
# (The new game truncates the output file only once it runs: empty it first.)
rm -f "$work/in"
: > "$work/out.txt"
lines=0
wid=""
mkdir -p "$work/tall"
printf '{"float": {}, "format": 1, "int": {"Level": %d, "revealSpawner": 1}, "text": {}}\n' "$tall" > "$work/tall/preferences.json"
loop_start_game "$work/tall"
loop_dump_after 1
play_level "$tall"
loop_wait_for "g['gameState'] == 'Menu' and 'Tap to start' in texts and 'Level $((tall + 1))' in texts" 15 40 ||
  fail "level $((tall + 1)) is not in the menu after level $tall"
check_menu_panel $((tall + 1))
shot "L$((tall + 1))_1_menu.png"
loop_quit

# The screenshots as a player sees them: every one drawn, and colours where they are certain.
for f in "$shots"/*.png; do "$probe" "$f" size 540x960 not-blank >/dev/null || fail "$(basename "$f") is blank or mis-sized"; done
echo "all screenshots in $shots"
echo "levels 1 to 5 and level $tall won with real clicks"
