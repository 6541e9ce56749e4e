#!/usr/bin/env bash
# Plays level 1 in a real window under Xvfb with real mouse clicks: the game is driven
# through `--script -` (start, frames, dumps); every stand's spool is clicked with xdotool
# at the dump's screen point turned into window pixels, until the dump shows the level won.
# Args: BUILD_DIR SOURCE_DIR.
set -euo pipefail
[ -n "${SK_E2E_TRACE:-}" ] && set -x
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh" "$@"
source "$(dirname "${BASH_SOURCE[0]}")/lib/loop_window.sh"
loop_enter_xvfb "$0"
e2e_work_dir
loop_start_game "$work/user"

fail() {
  echo "FAIL: $*"
  echo "--- last dump"; tail -n 1 "$work/out.txt" | cut -c1-3000; echo
  echo "--- stderr"; cat "$work/err.txt"
  exit 1
}

# Asks for `frames N` then a dump, and waits for that dump's line; leaves it in $dump.
lines=0
dump=""
dump_after() {
  echo "frames $1" >&3
  echo "dump -" >&3
  lines=$((lines + 1))
  for _ in $(seq 1 300); do
    if [ "$(wc -l < "$work/out.txt")" -ge "$lines" ]; then
      dump="$(sed -n "${lines}p" "$work/out.txt")"
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || fail "the game exited early"
    sleep 0.1
  done
  fail "no dump after 30 s"
}

# Field helpers for the one-line dump (no JSON tool needed).
# (sed reads to the end: a reader that stops early would fail the pipe under pipefail.)
state_of() { grep -o '"gameState":"[A-Za-z]*"' <<<"$1" | sed -n 1p | cut -d'"' -f4; }
stand_screens() { { grep -o '"screen":\[[^]]*\]' <<<"$1" || true; } | tr -d '"screen:[]'; }
window_of() { grep -o '"window":\[[^]]*\]' <<<"$1" | sed -n 1p | tr -d '"window:[]'; }
stitches_of() { grep -o '"stitchCount":[0-9]*' <<<"$1" | cut -d: -f2; }

# The loading screen runs first; wait for the menu.
for _ in $(seq 1 40); do
  dump_after 15
  [ "$(state_of "$dump")" = Menu ] && break
done
first="$dump"
[ "$(state_of "$first")" = Menu ] || fail "the game is not in the menu: $(state_of "$first")"
window="$(window_of "$first")"
[ -n "$window" ] || fail "the dump lacks the window size"
wid="$(xdotool search --sync --onlyvisible --name '^Spool Knit$' | sed -n 1p)"
[ -n "$wid" ] || fail "no game window"

echo "start" >&3
dump_after 90  # the blend to the game camera
playing="$dump"
[ "$(state_of "$playing")" = Gameplay ] || fail "start did not begin play: $(state_of "$playing")"
start_stitches="$(stitches_of "$playing")"

# One click per round on the first stand left: level 1's stands are in a knittable order.
for round in $(seq 1 10); do
  dump_after 5
  state="$(state_of "$dump")"
  [ "$state" = FinishSuccess ] && break
  point="$(stand_screens "$dump" | sed -n 1p)"
  if [ -z "$point" ]; then
    dump_after 120  # the last spool is knitting; the win is announced after it
    continue
  fi
  # Reference units (1080x1920, origin top-left) to window points.
  read -r x y < <(awk -v p="$point" -v w="$window" 'BEGIN {
    split(p, a, ","); split(w, s, ",");
    printf "%d %d\n", a[1] * s[1] / 1080, a[2] * s[2] / 1920 }')
  echo "round $round: clicking the spool at $x,$y"
  xdotool mousemove --window "$wid" "$x" "$y"
  sleep 0.1
  xdotool click 1
  # Wait until the clicked stand has gone (flight and knitting take a few seconds).
  before="$(stand_screens "$dump" | wc -l)"
  for _ in $(seq 1 20); do
    dump_after 30
    [ "$(stand_screens "$dump" | wc -l)" -lt "$before" ] && break
  done
  [ "$(stand_screens "$dump" | wc -l)" -lt "$before" ] || fail "the click at $x,$y took no spool"
done

dump_after 90
final="$dump"
[ "$(state_of "$final")" = FinishSuccess ] || fail "level 1 not won: $(state_of "$final")"
[ "$(stitches_of "$final")" -gt "$start_stitches" ] || fail "no stitches were knitted"
grep -q '"level":2' <<<"$final" || fail "the level number did not move on"

echo "quit" >&3
for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
wait "$pid" || fail "the game did not quit cleanly"
pid=""
echo "level 1 won with real clicks"
