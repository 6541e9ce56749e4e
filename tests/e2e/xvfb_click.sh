#!/usr/bin/env bash
# A real window under Xvfb: the game is driven through `--script -`, xdotool moves the
# pointer onto the demo's button (placed from the dump's rect) and clicks, and the next
# dump shows the click. Args: BUILD_DIR SOURCE_DIR.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh" "$@"
source "$(dirname "${BASH_SOURCE[0]}")/lib/loop_window.sh"
loop_enter_xvfb "$0"
e2e_work_dir

mkfifo "$work/in"
"$game" --render-demo --size 540x960 --data "$source/data" --user-dir "$work/user" --script - \
        < "$work/in" > "$work/out.txt" 2> "$work/err.txt" &
pid=$!
exec 3> "$work/in"

fail() {
  echo "FAIL: $*"
  echo "--- stdout"; cat "$work/out.txt"; echo "--- stderr"; cat "$work/err.txt"
  exit 1
}

# Waits until standard output holds $1 lines (one per `dump -`).
wait_lines() {
  for _ in $(seq 1 300); do
    [ "$(wc -l < "$work/out.txt")" -ge "$1" ] && return 0
    kill -0 "$pid" 2>/dev/null || fail "the game exited early"
    sleep 0.1
  done
  fail "no dump after 30 s"
}

# Field helpers for the one-line dump (no JSON tool needed).
button_of() { grep -o '{[^{}]*"path":"UiDemo/Panel/Button"[^{}]*}' <<<"$1"; }
clicks_of() { grep -o '"text":"Clicks: [0-9]*"' <<<"$1" | grep -o '[0-9]*'; }

echo "frames 5" >&3
echo "dump -" >&3
wait_lines 1
first="$(sed -n 1p "$work/out.txt")"
rect="$(button_of "$first" | grep -o '"rect":\[[^]]*\]' | tr -d '"rect:[]')"
window="$(grep -o '"window":\[[^]]*\]' <<<"$first" | tr -d '"window:[]')"
[ -n "$rect" ] && [ -n "$window" ] || fail "dump lacks the button rect or the window size"
[ "$(clicks_of "$first")" = 0 ] || fail "clicks before the click"

# Reference units (the window as 1080x1920, origin top-left) to window points.
read -r x y < <(awk -v r="$rect" -v w="$window" 'BEGIN {
  split(r, a, ","); split(w, s, ",");
  printf "%d %d\n", (a[1] + a[3] / 2) * s[1] / 1080, (a[2] + a[4] / 2) * s[2] / 1920 }')

wid="$(xdotool search --sync --onlyvisible --name '^Spool Knit$' | head -n 1)"
[ -n "$wid" ] || fail "no game window"
echo "clicking window $wid at $x,$y"
xdotool mousemove --window "$wid" "$x" "$y"
sleep 0.3
xdotool click 1
sleep 0.3

echo "frames 5" >&3
echo "dump -" >&3
wait_lines 2
second="$(sed -n 2p "$work/out.txt")"
[ "$(clicks_of "$second")" = 1 ] || fail "the click did not reach the button: $(grep -o '"texts":.*' <<<"$second")"

echo "quit" >&3
for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
wait "$pid" || fail "the game did not quit cleanly"
pid=""
echo "xvfb click checks passed"
