# Sourced by the window-manager test scripts with the program's and
# x11_poke's paths as its arguments: a private work folder for the
# application data and the desktop's settings, the program started into $pid
# ended and the folder removed on exit, `fail`, and the window waits.
set -euo pipefail
program="$1"
poke="${2:-}"
[ -n "$poke" ] || { echo "SKIP: no x11_poke to read the windows' pictures"; exit 0; }
work=$(mktemp -d)
pid=""
cleanup() {
  [ -n "$pid" ] && kill -TERM "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export APPDATA="$work/appdata" SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$work/config"
fail() { echo "FAIL: $*"; exit 1; }
. "$(dirname "${BASH_SOURCE[0]}")/window_waits.sh"
