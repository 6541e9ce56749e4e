# Shared preamble of the end-to-end scripts (this folder is not registered as tests). A script
# sources it first, with its own arguments BUILD_DIR SOURCE_DIR:
#   set -euo pipefail
#   source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh" "$@"
# It sets build and source (the two arguments), game (the spoolknit binary) and probe (the
# PNG checker), and offers the steps the scripts share.
build="$1"
source="$2"
game="$build/spoolknit"
probe="$build/png_probe"

# Ends the script as skipped when no EGL library is installed (offscreen runs need one).
e2e_need_egl() {
  if ! ldconfig -p 2>/dev/null | grep -q 'libEGL\.so\.1'; then
    echo "skipped: no libEGL (install libegl1 and libegl-mesa0: scripts/deps.sh test)"
    exit 0
  fi
}

# Ends the script as skipped when one of the named programs is not installed.
e2e_need_tools() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "skipped: $tool is not installed (scripts/deps.sh test installs it)"
      exit 0
    fi
  done
}

# Makes work, a temporary folder (the runs' user folders and outputs go there), removed when
# the script exits; a function e2e_cleanup, when the script defines one, runs first.
e2e_work_dir() {
  work="$(mktemp -d)"
  trap _e2e_exit EXIT
}
_e2e_exit() {
  if declare -F e2e_cleanup >/dev/null; then e2e_cleanup; fi
  rm -rf "$work"
}

# Fails the script with a message and the last run's error output ($work/err.txt).
e2e_fail_run() {
  echo "$1:"
  cat "$work/err.txt"
  exit 1
}
