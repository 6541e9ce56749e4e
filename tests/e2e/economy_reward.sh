#!/usr/bin/env bash
# Offscreen run: win a level (debug goto), claim the reward multiplier, watch an earning fly
# into the gold counter in a screenshot sequence, then restart the game over the same user
# folder and find the gold kept. Args: BUILD_DIR SOURCE_DIR.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh" "$@"
e2e_need_egl
e2e_work_dir
run() {
  "$game" --offscreen --fixed-step --size 540x960 --data "$source/data" --user-dir "$work/user" \
          --script "$1" > "$2" 2> "$work/err.txt" || e2e_fail_run "spoolknit failed"
}
# The stored and shown gold of the n-th dump line: "stored shown".
gold() {
  sed -n "${2}p" "$1" | grep -o '"Gold":{[^}]*}' | sed -E 's/.*"shown":([-0-9.e+]+).*"stored":([-0-9.e+]+).*/\2 \1/'
}

# The claim button sits 240 units above the bottom of the 1080x1920 reference layout.
cat > "$work/first.txt" <<SCRIPT
wait 3
start
wait 1
debug goto 2
wait 4
screenshot $work/won.png
dump -
tap 540 1680
frames 2
dump -
wait 2.5
earn Gold 90 12
frames 20
screenshot $work/fly1.png
frames 40
screenshot $work/fly2.png
dump -
frames 60
screenshot $work/fly3.png
wait 1.5
dump -
quit
SCRIPT
run "$work/first.txt" "$work/first.out"

grep -q '"multiplier":[0-9]' <(sed -n 1p "$work/first.out") || { echo "the multiplier is not open on the won screen:"; sed -n 1p "$work/first.out"; exit 1; }
read -r claimed shown <<<"$(gold "$work/first.out" 2)"
case "$claimed" in 200|300|500|200.0|300.0|500.0) ;; *) echo "claim credited '$claimed' gold"; exit 1 ;; esac
[ "$shown" = "$claimed" ] || { echo "counter shows $shown, store holds $claimed"; exit 1; }
read -r stored shown <<<"$(gold "$work/first.out" 3)"
grep -q '"iconsInFlight":12' <(sed -n 3p "$work/first.out") || { echo "no icons in flight:"; sed -n 3p "$work/first.out"; exit 1; }
[ "$shown" = "$claimed" ] || { echo "the counter jumped before the icons landed ($shown)"; exit 1; }
read -r stored shown <<<"$(gold "$work/first.out" 4)"
total=$(awk -v a="$claimed" 'BEGIN { print a + 90 }')
[ "$(awk -v s="$stored" 'BEGIN { print s + 0 }')" = "$total" ] || { echo "stored $stored, expected $total"; exit 1; }
[ "$shown" = "$stored" ] || { echo "after the flight the counter shows $shown, store holds $stored"; exit 1; }
for shot in won fly1 fly2 fly3; do "$probe" "$work/$shot.png" size 540x960 not-blank; done

cat > "$work/second.txt" <<SCRIPT
wait 3
dump -
quit
SCRIPT
run "$work/second.txt" "$work/second.out"
read -r stored shown <<<"$(gold "$work/second.out" 1)"
[ "$(awk -v s="$stored" 'BEGIN { print s + 0 }')" = "$total" ] && [ "$shown" = "$stored" ] || {
  echo "after a restart: stored $stored, shown $shown, expected $total"; exit 1; }
echo "economy_reward: claimed $claimed, kept $total across a restart"
