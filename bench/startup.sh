#!/usr/bin/env bash
# Start-up and memory against the platform's floor: the bare SDL2 + GL 3.3 program
# (bench_bare_window) and the game, run alternately, offscreen, RUNS times each.
# Prints the medians and the ratios:
#   first frame   process start to exit after the first frame is drawn (--script: quit, which
#                 runs once that frame is drawn; the bare program also draws one frame)
#   peak RSS      at the menu, after the loading screen (game) / after one frame (bare)
# One untimed game run first leaves the user folder as a player's first launch does.
# (SDL's dummy audio driver counts as no device, so these runs render no clip; with a
# device the menu adds its track, 2.9 MB of 16-bit samples.)
# Usage: bench/startup.sh BUILD_DIR SOURCE_DIR [RUNS]   (RUNS defaults to 15)
set -euo pipefail
build="$(cd "$1" && pwd)"
source="$(cd "$2" && pwd)"
runs="${3:-15}"
game="$build/spoolknit"
bare="$build/bench/bench_bare_window"
work="$(mktemp -d "${TMPDIR:-/tmp}/sk-startup.XXXXXX")"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

printf 'quit\n' > "$work/first.txt"
# The loading screen takes 1.2 s of frame time; the menu is up well before 3 s.
printf 'wait 3\ndump %s\nquit\n' "$work/menu.json" > "$work/menu.txt"

now_ms() { date +%s%3N; }
# run OUT_VAR_MS OUT_VAR_KB COMMAND...: wall milliseconds and peak RSS in kB; the CPU
# milliseconds (user + system, all threads) are left in last_cpu_ms.
last_cpu_ms=0
run() {
  local -n out_ms=$1 out_kb=$2
  shift 2
  local start end
  start=$(now_ms)
  /usr/bin/time -f '%M %U %S' -o "$work/rss.txt" "$@" > "$work/out.txt" 2> "$work/err.txt" ||
    { echo "startup: '$*' failed:" >&2; cat "$work/err.txt" >&2; exit 1; }
  end=$(now_ms)
  out_ms=$((end - start))
  read -r out_kb user sys < <(tail -n 1 "$work/rss.txt")
  last_cpu_ms=$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%d", (u + s) * 1000 }')
}
game_args=(--data "$source/data" --user-dir "$work/user" --size 540x960)

run _ _ "$game" --offscreen --fixed-step "${game_args[@]}" --script "$work/menu.txt"
grep -q '"gameState": *"Menu"' "$work/menu.json" ||
  { echo "startup: the game did not reach the menu" >&2; exit 1; }

bare_ms=() bare_kb=() game_ms=() headless_ms=() menu_kb=() bare_cpu=() game_cpu=()
for ((i = 0; i < runs; i++)); do
  run ms kb "$bare"; bare_ms+=("$ms"); bare_kb+=("$kb"); bare_cpu+=("$last_cpu_ms")
  run ms kb "$game" --offscreen "${game_args[@]}" --script "$work/first.txt"; game_ms+=("$ms"); game_cpu+=("$last_cpu_ms")
  run ms kb "$game" --headless "${game_args[@]}" --script "$work/first.txt"; headless_ms+=("$ms")
  run ms kb "$game" --offscreen --fixed-step "${game_args[@]}" --script "$work/menu.txt"; menu_kb+=("$kb")
done

median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
b=$(median "${bare_ms[@]}"); g=$(median "${game_ms[@]}"); h=$(median "${headless_ms[@]}")
bk=$(median "${bare_kb[@]}"); mk=$(median "${menu_kb[@]}")
bc=$(median "${bare_cpu[@]}"); gc=$(median "${game_cpu[@]}")
awk -v b="$b" -v g="$g" -v h="$h" -v bk="$bk" -v mk="$mk" -v bc="$bc" -v gc="$gc" -v n="$runs" 'BEGIN {
  printf "start-up, medians of %d runs (offscreen, 540x960)\n", n
  printf "  first frame: game %d ms, bare SDL+GL %d ms, ratio %.2f (goal <= 2); headless %d ms\n", g, b, g / b, h
  printf "  CPU to it:   game %d ms, bare SDL+GL %d ms (user + system, all threads; /usr/bin/time counts in 10 ms steps)\n", gc, bc
  printf "  peak RSS:    game at the menu %.0f MB, bare SDL+GL %.0f MB, ratio %.2f (goal <= 1.5)\n", mk / 1024, bk / 1024, mk / bk
}'
