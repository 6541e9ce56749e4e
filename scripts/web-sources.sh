#!/usr/bin/env bash
# Fetches the Debian source packages the web build compiles with emcc (SDL2, SDL2_ttf,
# freetype) into DIR, once. A private deb-src list made from the machine's own apt
# sources is used, so the machine's apt set-up is left as it is.
# Usage: scripts/web-sources.sh DIR
set -euo pipefail
dir="$1"
mkdir -p "$dir"
cd "$dir"
need=()
[ -f SDL2/include/SDL.h ] || need+=(libsdl2)
[ -f SDL2_ttf/SDL_ttf.c ] || need+=(libsdl2-ttf)
[ -f freetype/src/base/ftbase.c ] || need+=(freetype)
[ ${#need[@]} -eq 0 ] && exit 0

command -v dpkg-source >/dev/null || {
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends dpkg-dev
}

# deb-src twins of every enabled apt source (one-line and deb822 forms).
mkdir -p apt/lists/partial apt/parts
: > apt/sources.list
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] && sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >> apt/sources.list
done
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] && sed 's/^Types:.*/Types: deb-src/' "$f" > "apt/parts/$(basename "$f")"
done
opts=(-o Dir::Etc::SourceList="$PWD/apt/sources.list" -o Dir::Etc::SourceParts="$PWD/apt/parts"
      -o Dir::State::Lists="$PWD/apt/lists" -o Debug::NoLocking=1 -o APT::Sandbox::User=root)
apt-get "${opts[@]}" update -qq
mkdir -p fetch
for p in "${need[@]}"; do
  (cd fetch && apt-get "${opts[@]}" source -qq "$p" >/dev/null)
done
# Stable folder names whatever the versions.
for pair in "libsdl2-2*:SDL2" "libsdl2-ttf-*:SDL2_ttf" "freetype-*:freetype"; do
  pat="${pair%%:*}"; name="${pair##*:}"
  src=$(find fetch -maxdepth 1 -mindepth 1 -type d -name "$pat" | head -1)
  [ -n "$src" ] && { rm -rf "$name"; mv "$src" "$name"; }
done
rm -rf fetch
