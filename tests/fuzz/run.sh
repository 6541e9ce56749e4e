#!/usr/bin/env bash
# Runs one fuzz target for a fixed time over a working corpus seeded from the given folders
# and the target's kept regression inputs. A crash, leak, timeout or sanitizer report fails
# the run; the input is copied to tests/fuzz/regressions/NAME/ to be committed.
# Usage: run.sh BINARY NAME SECONDS WORK_DIR SEED_DIR...
set -euo pipefail
bin="$1" name="$2" seconds="$3" work="$4"
shift 4
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
kept="$here/regressions/$name"
corpus="$work/corpus/$name"
found="$work/found/$name"
mkdir -p "$corpus" "$found"
dirs=("$corpus")
for d in "$@" "$kept"; do
  if [ -d "$d" ]; then dirs+=("$d"); fi
done
if ! "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024 \
     -print_final_stats=1 -artifact_prefix="$found/" "${dirs[@]}"; then
  mkdir -p "$kept"
  cp "$found"/* "$kept"/ 2>/dev/null || true
  echo "fuzz.$name: finding kept in $kept (commit it with the mend)" >&2
  exit 1
fi
