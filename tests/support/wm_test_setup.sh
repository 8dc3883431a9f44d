# Sourced by the test scripts that drive the program on a display, with the
# program's path as its argument (and x11_poke's, for the scripts that read
# the windows' pictures, in $poke): a private work folder for the application
# data and the desktop's settings, the program started into $pid ended and
# the folder removed on exit, `fail`, the window waits and the window geometry.
set -euo pipefail
program="$1"
poke="${2:-}"
work=$(mktemp -d)
pid=""
cleanup() {
  # Continued first: a test may have left it stopped, where TERM waits.
  [ -n "$pid" ] && kill -CONT "$pid" 2>/dev/null && kill -TERM "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export APPDATA="$work/appdata" SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$work/config"
fail() { echo "FAIL: $*"; exit 1; }
. "$(dirname "${BASH_SOURCE[0]}")/window_waits.sh"

# Prints "X Y WIDTH HEIGHT" of window $1 on the screen, in pixels.
window_geometry() { # WINDOW-ID
  xwininfo -id "$1" | sed -n 's/.*Absolute upper-left X: *//p; s/.*Absolute upper-left Y: *//p;
    s/.*Width: *//p; s/.*Height: *//p' | tr '\n' ' ' | sed 's/ $//'
}
# Succeeds once no window, shown or not, has a title matching; fails after
# TENTHS tenths of a second.
wait_no_window() { # NAME-REGEX TENTHS
  for _ in $(seq "$2"); do
    xdotool search --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}
