#!/usr/bin/env bash
# Every shipped level, headless: built through the debug actions, started, and its first
# moves played through the harness (taps on the first stands, a tap on the chest, the flights
# and knitting that follow). Catches crashes and script failures; checks that each level
# built is the one asked for and that play went on. Args: BUILD_DIR SOURCE_DIR.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh" "$@"
e2e_work_dir

levels="$(grep -o '"Level[0-9]*\.json"' "$source/data/levels/levels.json" | tr -d '"')"
[ -n "$levels" ] || { echo "FAIL: no levels listed in levels.json"; exit 1; }

n=0
for file in $levels; do
  n=$((n + 1))
  cat > "$work/script.txt" <<SCRIPT
frames 30
debug goto $n
debug restart
frames 5
dump -
start
frames 80
tap-stand 0
frames 20
tap-stand 1
frames 20
tap-stand 2
frames 20
tap-chest
frames 600
dump -
quit
SCRIPT
  if ! "$game" --headless --data "$source/data" --user-dir "$work/user$n" --script "$work/script.txt" \
       > "$work/out$n.txt" 2> "$work/err$n.txt"; then
    echo "FAIL: $file: the game failed"; cat "$work/err$n.txt"; exit 1
  fi
  [ "$(wc -l < "$work/out$n.txt")" -eq 2 ] || { echo "FAIL: $file: expected two dumps"; cat "$work/err$n.txt"; exit 1; }
  built="$(sed -n 1p "$work/out$n.txt" | grep -o '"levelFile":"[^"]*"' | cut -d'"' -f4)"
  [ "$built" = "$file" ] || { echo "FAIL: level $n built '$built', expected '$file'"; exit 1; }
  after="$(sed -n 2p "$work/out$n.txt")"
  state="$(grep -o '"gameState":"[A-Za-z]*"' <<<"$after" | cut -d'"' -f4)"
  stitches="$(grep -o '"stitchCount":[0-9]*' <<<"$after" | cut -d: -f2)"
  case "$state" in
    Gameplay|FinishSuccess|FinishFail) ;;
    *) echo "FAIL: $file: unexpected state '$state' after the first moves"; exit 1 ;;
  esac
  [ "${stitches:-0}" -gt 0 ] || { echo "FAIL: $file: no stitches on the panel"; exit 1; }
  echo "$file: $state, $stitches stitches on the panel"
done
echo "first moves of $n levels played"
