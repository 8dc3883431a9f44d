#!/usr/bin/env bash
# Animation 1 fired at start-up, under a window manager: the photograph of the
# desktop it cuts holds the main window as drawn, not its empty frame; no
# pixel of the main window's inner area shows the desktop behind it.
# Usage: app_photograph_test.sh PINGWICK X11_ROOT FIXTURE_LIBRARY_WRITER (DISPLAY set)
set -euo pipefail
program=$1
root=$2
writer=$3
appdata=$(mktemp -d)
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true
  rm -rf "$appdata"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

mkdir -p "$appdata/Pingwick/media"
"$writer" "$appdata/Pingwick/media/MOLVEX2.DLL" || fail "no stand-in library"
# A tenth of the speed: the photograph stays where it was taken for seconds
# before the cut piece moves, however late this script looks at it.
echo '{"anim_speed": 10}' >"$appdata/Pingwick/settings.json"
"$root" pattern
APPDATA="$appdata" SDL_AUDIODRIVER=dummy "$program" --test-pop cartoon1 >"$appdata/out.log" 2>&1 &
pid=$!
timeout 20 xdotool search --sync --name '^Pingwick pop-up 1$' >/dev/null || fail "no cartoon overlay"
main_window=$(timeout 20 xdotool search --sync --name '^Pingwick$' | head -n 1) || fail "no main window"
geometry=$(xwininfo -id "$main_window")
x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$geometry")
y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$geometry")
w=$(sed -n 's/.*Width: *//p' <<<"$geometry")
h=$(sed -n 's/.*Height: *//p' <<<"$geometry")
# An empty frame in the photograph shows the desktop over half the inner
# area; the saw's strokes may match the checkerboard at a pixel or two.
for _ in 1 2 3; do
  seen=$("$root" desktop-seen "$x" "$y" "$w" "$h")
  [ "$seen" -lt $((w * h / 100)) ] || fail "the photograph shows the desktop through the main window at $seen pixels"
  sleep 0.2
done
echo "photograph test passed"
