#!/usr/bin/env bash
# Clean test build without ccache in a scratch folder; prints wall time and CPU-minutes.
# Usage: scripts/build_cpu.sh [JOBS] [extra cmake args...]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${1:-$(nproc)}"
shift || true
dir="$(mktemp -d "${TMPDIR:-/tmp}/sk-build-cpu.XXXXXX")"
trap 'rm -rf "$dir"' EXIT
export CCACHE_DISABLE=1
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DSK_TESTS=ON -DSK_BENCH=ON "$@" >/dev/null
start=$(date +%s.%N)
/usr/bin/time -f '%U %S' -o "$dir/cpu.txt" cmake --build "$dir" -j "$jobs" >/dev/null
end=$(date +%s.%N)
read -r user sys <"$dir/cpu.txt"
awk -v u="$user" -v s="$sys" -v a="$start" -v b="$end" -v j="$jobs" \
  'BEGIN { printf "test build: %.1f CPU-minutes, %.0f s wall on %d jobs\n", (u + s) / 60, b - a, j }'
