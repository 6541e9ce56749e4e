#!/usr/bin/env bash
# The three window sizes the game is looked at in, offscreen: a 540x960 and a 1080x1920 phone
# window show the portrait screen filling the window, a 1280x720 one shows it whole and
# centred between bars. At each, the menu's texts are apart and inside the screen, and in
# play every stand and the chest are framed on it, with the menu and play screenshots showing
# the bars only beside the screen. Args: BUILD_DIR SOURCE_DIR.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh" "$@"
e2e_need_egl
e2e_work_dir

bar="$(python3 -c "import json, sys
c = json.load(open(sys.argv[1]))['barColor']
print(''.join('%02X' % round(v * 255) for v in c[:3]))" "$source/data/config/window.json")"
mkdir -p "$work/user"
printf '{"float": {}, "format": 1, "int": {"revealSpawner": 1}, "text": {}}\n' > "$work/user/preferences.json"

for size in 540x960 1080x1920 1280x720; do
  rm -rf "$work/run" && mkdir -p "$work/run" && cp -r "$work/user" "$work/run/user"
  cat > "$work/script.txt" <<SCRIPT
frames 150
dump $work/run/menu.json
screenshot $work/run/menu.png
debug goto 9
frames 30
start
frames 90
dump $work/run/play.json
screenshot $work/run/play.png
quit
SCRIPT
  "$game" --offscreen --fixed-step --size "$size" --data "$source/data" --user-dir "$work/run/user" \
          --script "$work/script.txt" > "$work/out.txt" 2> "$work/err.txt" || e2e_fail_run "spoolknit failed at $size"
  python3 - "$size" "$work/run/menu.json" "$work/run/play.json" > "$work/check.txt" <<'PY' || { cat "$work/check.txt"; exit 1; }
import json, sys
w, h = map(int, sys.argv[1].split('x'))
menu, play = (json.load(open(p)) for p in sys.argv[2:4])
sw = min(w, h * 1080 // 1920); sh = sw * 1920 // 1080
expected = [(w - sw) // 2, (h - sh) // 2, sw, sh]
rect = menu['app']['screenRect']
assert all(abs(a - b) <= 1 for a, b in zip(rect, expected)), f"{sys.argv[1]}: screen {rect}, expected about {expected}"
assert menu['game']['gameState'] == 'Menu', menu['game']['gameState']
texts = [t for t in menu['ui']['texts'] if t['text']]
def inside(r):
    return r[0] >= -1 and r[1] >= -1 and r[0] + r[2] <= 1081 and r[1] + r[3] <= 1921
out = [t['text'] for t in texts if not inside(t['rect'])]
assert not out, f"{sys.argv[1]}: menu texts outside the screen: {out}"
over = [(a['text'], b['text']) for i, a in enumerate(texts) for b in texts[i + 1:]
        if a['rect'][0] < b['rect'][0] + b['rect'][2] and b['rect'][0] < a['rect'][0] + a['rect'][2]
        and a['rect'][1] < b['rect'][1] + b['rect'][3] and b['rect'][1] < a['rect'][1] + a['rect'][3]
        and not (a['path'].startswith(b['path']) or b['path'].startswith(a['path']))]
assert not over, f"{sys.argv[1]}: menu texts overlap: {over}"
g = play['game']
assert g['gameState'] == 'Gameplay' and g['level'] == 9, f"{sys.argv[1]}: not playing level 9: {g['gameState']} {g['level']}"
off = [s['position'] for s in g['stands'] if not (0 <= s['screen'][0] <= 1080 and 0 <= s['screen'][1] <= 1920)]
assert not off, f"{sys.argv[1]}: stands off the screen: {off}"
chest = g.get('chestScreen')
assert chest and 0 <= chest[0] <= 1080 and 0 <= chest[1] <= 1920, f"{sys.argv[1]}: the chest is off the screen: {chest}"
print('ok', sys.argv[1])
PY
  if [ "$size" = 1280x720 ]; then bars=(pixel 100 360 "$bar" 4 pixel 1180 360 "$bar" 4); else bars=(); fi
  for shot in menu play; do
    "$probe" "$work/run/$shot.png" size "$size" not-blank "${bars[@]}" > "$work/probe.txt" ||
      { echo "$size $shot: $(grep FAIL "$work/probe.txt" | tr '\n' ' ')"; exit 1; }
    if [ -n "${SK_E2E_KEEP:-}" ]; then cp "$work/run/$shot.png" "$SK_E2E_KEEP/size_${size}_$shot.png"; fi
  done
  cat "$work/check.txt"
done
echo "window sizes 540x960, 1080x1920 and 1280x720 checked"
