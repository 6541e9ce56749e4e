#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need.
# Usage: scripts/deps.sh [build|play|test|web|npm]   (default: test; web: the browser build)
set -euo pipefail
mode="${1:-test}"

pkgs=(cmake g++ make pkg-config
      libsdl2-dev libsdl2-ttf-dev libepoxy-dev libglm-dev libstb-dev nlohmann-json3-dev
      librsvg2-bin fonts-comfortaa fonts-quicksand fonts-dejavu-core libgl1-mesa-dri)
case "$mode" in
  # xvfb, xauth and xdotool drive the real-window test; EGL and GLX from Mesa render the
  # offscreen and the Xvfb runs.
  # clang builds the fuzz targets and the soak (libFuzzer and the sanitizers); the browser
  # build and its test (see web below) are part of the suite.
  test) pkgs+=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool
               libegl1 libegl-mesa0 libgl1 libglx-mesa0 clang emscripten dpkg-dev chromium) ;;
  play|build) ;;
  # emscripten (with Debian's nodejs) builds the browser page; dpkg-dev unpacks the source
  # packages it compiles; chromium runs the browser test.
  web) pkgs=(emscripten dpkg-dev chromium librsvg2-bin libglm-dev libstb-dev nlohmann-json3-dev
             fonts-quicksand fonts-dejavu-core) ;;
  # npm installs the browser test's driver; only when no npm is there (a node from
  # elsewhere may bring its own).
  npm) command -v npm >/dev/null && exit 0; pkgs=(npm) ;;
  *) echo "deps.sh: unknown mode '$mode'" >&2; exit 2 ;;
esac

missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
