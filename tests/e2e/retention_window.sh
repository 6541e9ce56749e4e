#!/usr/bin/env bash
# The timed rewards in a real window under Xvfb with real clicks: the login calendar's first
# day claimed, the wheel spun, the device clock moved a day on (`clock +86400`), the second
# day claimed with its coins flying into the counter, the daily missions opened; each panel in
# a screenshot. A restart over the same user folder keeps the calendar, the missions' progress
# and the spin time. Args: BUILD_DIR SOURCE_DIR.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh" "$@"
source "$(dirname "${BASH_SOURCE[0]}")/lib/loop_window.sh"
loop_enter_xvfb "$0"
e2e_work_dir
keep() { if [ -n "${SK_E2E_KEEP:-}" ]; then cp "$1" "$SK_E2E_KEEP/"; fi; }
shot() {
  loop_screenshot "$work/$1.png"
  "$probe" "$work/$1.png" size 540x960 not-blank >/dev/null || fail "screenshot $1 is blank"
  keep "$work/$1.png"
}
gold() { loop_py "d['currencies']['Gold']['stored']"; }
button_shown() { echo "any(b['name'] == '$1' and b['interactable'] for b in d['buttons'])"; }
click() {
  loop_wait_for "$(button_shown "$1")" 6 20 || fail "no button $1 to click"
  loop_click_rect "$(loop_button_rect "$1")"
}

loop_start_game "$work/user"
loop_wait_for "g['gameState'] == 'Menu' and d['loginReady'] and d['wheelFree']" 15 40 ||
  fail "the menu did not come up with the first login day and a free spin"

# Day 1 of the calendar.
click RetentionButtons.loginRewardsButton
loop_wait_for "'LoginRewardsPanel' in d['panels'] or $(button_shown LoginRewardsPanel.claimButton)" 6 20 ||
  fail "the login calendar did not open"
shot login_ready
before="$(gold)"
click LoginRewardsPanel.claimButton
loop_wait_for "d['loginDay'] == 1 and not d['loginReady']" 6 20 || fail "the claim did not move to day 2"
loop_wait_for "d['iconsInFlight'] == 0 and d['currencies']['Gold']['stored'] == $before + 50" 15 20 ||
  fail "day 1's 50 gold did not arrive (gold $(gold), was $before)"
shot login_waiting
loop_true "any(t.endswith('m') for t in texts)" || fail "no countdown after the claim"
click LoginRewardsPanel.closeButton

# The wheel's free spin.
click RetentionButtons.wheelButton
loop_wait_for "$(button_shown WheelPanel.spinButton)" 6 20 || fail "the wheel did not open"
shot wheel_free
balance="$(loop_py "d['currencies']['Gold']['stored'] + d['currencies']['Gem']['stored']")"
click WheelPanel.spinButton
loop_wait_for "not d['wheelFree']" 6 20 || fail "the spin did not start"
loop_true "any(n['id'] == 102 for n in d['notifications'])" || fail "the spin scheduled no free-wheel notification"
loop_wait_for "$(button_shown WheelPanel.spinButton) and d['iconsInFlight'] == 0 and d['currencies']['Gold']['stored'] + d['currencies']['Gem']['stored'] > $balance" 15 40 ||
  fail "the spin credited no gift"
shot wheel_spun
click WheelPanel.closeButton

# A day later: day 2 is ready; claiming it flies 100 gold into the counter.
loop_send "clock +86400"
loop_wait_for "d['loginReady']" 15 10 || fail "day 2 is not ready a day later"
loop_true "'Ready' in texts" || fail "the menu button does not say Ready"
click RetentionButtons.loginRewardsButton
before="$(gold)"
click LoginRewardsPanel.claimButton
loop_dump_after 20
loop_true "d['iconsInFlight'] > 0" || fail "no coins fly for day 2"
shot coins_fly
loop_wait_for "d['loginDay'] == 2 and d['iconsInFlight'] == 0 and d['currencies']['Gold']['stored'] == $before + 100" 15 20 ||
  fail "day 2's 100 gold did not arrive (gold $(gold), was $before)"
click LoginRewardsPanel.closeButton

# The daily missions count the gold earned so far.
click RetentionButtons.dailyMissionsButton
loop_wait_for "$(button_shown DailyMissionsPanel.closeButton)" 6 20 || fail "the daily missions did not open"
shot missions
loop_true "any(m['id'] == 'EarnGold500' and m['percent'] > 0 for m in d['missions'])" || fail "earned gold did not count"
earned="$(loop_py "next(m['percent'] for m in d['missions'] if m['id'] == 'EarnGold500')")"
click DailyMissionsPanel.closeButton
loop_quit

# A restart keeps what was stored (the device clock is back where it was: the waits grow).
rm -f "$work/in" "$work/out.txt"
lines=0
loop_start_game "$work/user"
loop_wait_for "g['gameState'] == 'Menu' and d['loginDay'] == 2" 15 40 || fail "the calendar was not kept"
loop_true "not d['loginReady'] and not d['wheelFree']" || fail "a restart made a reward ready"
loop_true "next(m['percent'] for m in d['missions'] if m['id'] == 'EarnGold500') == $earned" ||
  fail "the missions' progress was not kept"
shot menu_after_restart
loop_quit
echo "retention_window: two login days claimed, a spin credited, progress kept across a restart"
