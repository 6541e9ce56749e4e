#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need.
# Usage: scripts/deps.sh [build|play|test]   (default: test)
set -euo pipefail
mode="${1:-test}"

pkgs=(cmake g++ make pkg-config
      libsdl2-dev libsdl2-ttf-dev libepoxy-dev libglm-dev libstb-dev nlohmann-json3-dev
      librsvg2-bin fonts-comfortaa fonts-quicksand fonts-dejavu-core libgl1-mesa-dri)
case "$mode" in
  # xvfb, xauth and xdotool drive the real-window test; EGL and GLX from Mesa render the
  # offscreen and the Xvfb runs.
  # clang builds the fuzz targets and the soak (libFuzzer and the sanitizers).
  test) pkgs+=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool
               libegl1 libegl-mesa0 libgl1 libglx-mesa0 clang) ;;
  play|build) ;;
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
