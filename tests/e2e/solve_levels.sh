#!/usr/bin/env bash
# Every shipped level must be proven winnable: the solver searches each level of
# data/levels/levels.json and plays its winning line in the headless game.
# Args: BUILD_DIR SOURCE_DIR.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh" "$@"
"$build/spoolknit-solve" --data "$source/data"
