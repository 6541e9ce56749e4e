# Steps of the loop_*.sh runs: the game in a real window under Xvfb, driven through
# `--script -` for frames, dumps and screenshots, and played with real xdotool clicks at the
# dump's points. Source it after common.sh; the script re-runs itself inside xvfb-run first:
#   loop_enter_xvfb "$0"
# Positions in the dump are reference units (1080x1920, origin top-left).

# Re-runs the calling script inside a fresh X server unless it already runs in one.
loop_enter_xvfb() {
  e2e_need_tools xvfb-run Xvfb xauth xdotool python3
  if [ -z "${SK_E2E_INSIDE_XVFB:-}" ]; then
    export SK_E2E_INSIDE_XVFB=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash "$1" "$build" "$source"
  fi
}

pid=""
reader=""
wid=""
lines=0
e2e_cleanup() {
  exec 3>&- 4>&- 5<&- 2>/dev/null || true
  if [ -n "$reader" ] && kill -0 "$reader" 2>/dev/null; then kill "$reader" 2>/dev/null || true; fi
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null || true; fi
}

fail() {
  echo "FAIL: $*"
  if [ -f "$work/dump.json" ]; then
    echo "--- last dump"
    loop_py "{k: g.get(k) for k in ('gameState', 'level', 'levelFile', 'chestCount', 'lastColorType', 'isActive', 'queue')}"
    loop_py "(d.get('panels'), [t['text'] for t in d.get('texts', [])])"
  fi
  echo "--- stderr"; tail -n 20 "$work/err.txt"
  exit 1
}

# Starts the game at 540x960 over the user folder $1 (seeded by the caller if it wants).
loop_start_game() {
  [ -n "$reader" ] || _loop_start_reader
  mkfifo "$work/in"
  "$game" --size 540x960 --data "$source/data" --user-dir "$1" --script - \
          < "$work/in" > "$work/out.txt" 2> "$work/err.txt" &
  pid=$!
  exec 3> "$work/in"
}

# Sends one script line.
loop_send() { echo "$*" >&3; }

# Runs the game for N sixtieths of a second of game time (the window's frame rate varies
# with the machine's load), dumps, waits for the dump and keeps it in $work/dump.json.
loop_dump_after() {
  loop_send "wait $(awk -v n="$1" 'BEGIN { printf "%.4f", n / 60 }')"
  loop_send "dump -"
  lines=$((lines + 1))
  for _ in $(seq 1 300); do
    if [ "$(wc -l < "$work/out.txt")" -ge "$lines" ]; then
      sed -n "${lines}p" "$work/out.txt" > "$work/dump.json"
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || fail "the game exited early"
    sleep 0.1
  done
  fail "no dump after 30 s"
}

# Prints a Python expression over the last dump: d is the dump, g its "game" section,
# texts its visible texts, obj(NAME) the world position of the first scene object so named. One Python process, started with the game, answers every question
# (a process per question costs more than the game's frames under load).
loop_py() {
  local answer
  printf '%s\n' "$1" >&4
  if ! IFS= read -r answer <&5; then
    echo "the dump reader has gone" >&2
    return 1
  fi
  if [[ "$answer" == "!error "* ]]; then
    echo "bad expression over the dump: $1: ${answer#!error }" >&2
    return 1
  fi
  printf '%s\n' "$answer"
}
_loop_start_reader() {
  mkfifo "$work/ask" "$work/answer"
  python3 -u -c '
import json, sys
path = sys.argv[1]
def find(objects, name):
    for o in objects:
        if o.get("name") == name:
            return o.get("position")
        found = find(o.get("children", []), name)
        if found is not None:
            return found
    return None
for expr in sys.stdin:
    try:
        d = json.load(open(path))
        g = d.get("game") or {}
        texts = [t["text"] for t in d.get("texts", [])]
        obj = lambda name: find(d.get("objects", []), name)
        r = eval(expr)
        r = " ".join(str(v) for v in r) if isinstance(r, (list, tuple)) else str(r)
        print(r.replace("\n", " "))
    except Exception as e:
        print("!error " + repr(e).replace("\n", " "))
' "$work/dump.json" < "$work/ask" > "$work/answer" &
  reader=$!
  exec 4> "$work/ask" 5< "$work/answer"
}
loop_true() { [ "$(loop_py "bool($1)")" = True ]; }

# Dumps every N sixtieths of a second until the expression holds (at most T tries).
loop_wait_for() {
  local expr="$1" frames="${2:-15}" tries="${3:-40}"
  for _ in $(seq 1 "$tries"); do
    loop_dump_after "$frames"
    loop_true "$expr" && return 0
  done
  return 1
}

# Dumps every sixth of a second until the spools' screen points stop moving (a camera blend or glide
# has ended).
loop_wait_still() {
  local before="" now
  for _ in $(seq 1 60); do
    loop_dump_after 10
    now="$(loop_py "[round(c) for s in g['stands'] for c in s['screen']]")"
    [ -n "$before" ] && [ "$now" = "$before" ] && return 0
    before="$now"
  done
  fail "the view did not settle"
}

# Clicks with the real pointer at reference point X Y.
loop_click() {
  local window x y
  window="$(loop_py "g['app']['window'] if 'app' in g else d['app']['window']")"
  read -r x y < <(awk -v px="$1" -v py="$2" -v w="$window" 'BEGIN {
    split(w, s, " "); printf "%d %d\n", px * s[1] / 1080, py * s[2] / 1920 }')
  if [ -z "$wid" ]; then
    wid="$(xdotool search --sync --onlyvisible --name '^Spool Knit$' | sed -n 1p)"
    [ -n "$wid" ] || fail "no game window"
  fi
  xdotool mousemove --window "$wid" "$x" "$y"
  sleep 0.1
  xdotool click 1
}

# Clicks the centre of a rect [x, y, w, h] given as an expression over the dump.
loop_click_rect() {
  local rect
  rect="$(loop_py "$1")"
  [ -n "$rect" ] && [ "$rect" != None ] || fail "nothing to click: $1"
  read -r x y w h <<<"$rect"
  loop_click "$(awk -v a="$x" -v b="$w" 'BEGIN { print a + b / 2 }')" "$(awk -v a="$y" -v b="$h" 'BEGIN { print a + b / 2 }')"
}
# The rect of the named button in the last dump.
loop_button_rect() { echo "next(b['rect'] for b in d['buttons'] if b['name'] == '$1')"; }

# After the won screen the board's climb plays: waits until it may be left (through the
# league-up screen when the climb reached first place) and clicks on.
loop_leave_board() {
  loop_wait_for "d['leaderboard']['finished'] or (d['leaderboard']['leagueUpShown'] and any(b['name'] == 'LeagueUpPanel.continueButton' for b in d['buttons']))" 15 60 ||
    fail "the board after the won screen could not be left"
  if loop_true "d['leaderboard']['leagueUpShown']"; then
    loop_click_rect "$(loop_button_rect LeagueUpPanel.continueButton)"
  else
    loop_click_rect "$(loop_button_rect LeaderboardPanel.continueButton)"
  fi
}

# In the menu after a won level: puts the rating prompt away when it came up.
loop_close_rating() {
  loop_wait_for "g['gameState'] == 'Menu' and not d['leaderboard']['shown']" 15 40 || fail "the board did not lead to the menu"
  loop_dump_after 10
  if loop_true "'RateUsPanel' in d['panels']"; then
    loop_click_rect "$(loop_button_rect RateUsPanel.backButton)"
    loop_wait_for "'RateUsPanel' not in d['panels']" 10 20 || fail "the rating prompt did not close"
  fi
}

# Clicks the sewing chest at reference point $1 (x y) holding $2 charges; the charge must be
# spent within a second of game time.
loop_click_chest() {
  # shellcheck disable=SC2086
  loop_click $1
  loop_wait_for "g['chestCount'] < $2 or g['levelHasEnded']" 10 6 ||
    fail "the chest ignored a click at $1 ($(loop_py "round(d['unscaledTime'], 2)") s)"
}

# Plays a solver line (record indices, C for the chest) of level file $1 with real clicks,
# letting each move finish: the stand gone or the charge spent, nothing queued, play active
# again, or the level ended.
loop_play_line() {
  local file="$1" move point
  shift
  for move in "$@"; do
    loop_wait_still
    loop_true "not g['levelHasEnded']" || fail "the level ended before move $move"
    if [ "$move" = C ]; then
      point="$(loop_py "g.get('chestScreen')")"
      local before
      before="$(loop_py "g['chestCount']")"
      [ "$point" != None ] || fail "the chest is not on screen"
      loop_click_chest "$point" "$before"
      loop_wait_for "g['levelHasEnded'] or (g['chestCount'] < $before and not g['queue'] and g['isActive'])" 15 40 ||
        fail "the click on the chest released nothing"
    else
      # The record's stand, found by its position.
      point="$(loop_py "(lambda p: next(s['screen'] for s in g['stands'] if all(abs(a - b) < 1e-3 for a, b in zip(s['position'], p))))(json.load(open('$source/data/levels/$file'))['rollerHolderDataList'][$move]['position'])")"
      local count
      count="$(loop_py "len(g['stands'])")"
      loop_click $point
      loop_wait_for "g['levelHasEnded'] or (len(g['stands']) < $count and not g['queue'] and g['isActive'])" 15 40 ||
        fail "the click on stand $move took no spool"
    fi
    echo "played $move"
  done
}

# Takes a window screenshot to $1 and waits for the file.
loop_screenshot() {
  loop_send "screenshot $1"
  loop_dump_after 1
  for _ in $(seq 1 50); do [ -s "$1" ] && return 0; sleep 0.1; done
  fail "no screenshot $1"
}

# Ends the game through the script and checks it quit cleanly.
loop_quit() {
  loop_send "quit"
  for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  wait "$pid" || fail "the game did not quit cleanly"
  pid=""
}
