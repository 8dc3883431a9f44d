#!/usr/bin/env bash
# A built-in pop-up over the desktop as a user sees it, on a display with a
# window manager: "--test-pop owl" opens "Pingwick pop-up 1" at its bounds,
# shows the owl, the white balloon and OK with the desktop behind wherever it
# draws nothing (on servers with the shape extension), and Escape closes it.
# Usage: app_popup_test.sh PINGWICK X11_ROOT (DISPLAY set, 1920 x 1080)
set -euo pipefail
program=$1
root=$2
appdata=$(mktemp -d)
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true
  rm -rf "$appdata"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  xwininfo -root -tree | grep -i pingwick || true
  exit 1
}

"$root" pattern
APPDATA="$appdata" SDL_AUDIODRIVER=dummy "$program" --test-pop owl >"$appdata/out.log" 2>&1 &
pid=$!
wid=$(timeout 20 xdotool search --sync --name '^Pingwick pop-up 1$' | head -n 1) || fail "no pop-up window"
pixel() { "$root" pixel "$1" "$2"; }
# The balloon appears once the slide-in is over, half a second after the
# pop-up opened (later on a loaded machine).
for _ in $(seq 100); do
  [ "$(pixel 1130 770)" = "255 255 255" ] && break
  sleep 0.1
done
sleep 0.2

geometry=$(xwininfo -id "$wid")
x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$geometry")
y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$geometry")
w=$(sed -n 's/.*Width: *//p' <<<"$geometry")
h=$(sed -n 's/.*Height: *//p' <<<"$geometry")
[ "$x $y $w $h" = "770 736 396 286" ] || fail "pop-up at $x $y, $w x $h"

[ "$(pixel 850 982)" = "160 110 60" ] || fail "no owl body at (850, 982): $(pixel 850 982)"
[ "$(pixel 1130 770)" = "255 255 255" ] || fail "no white balloon at (1130, 770): $(pixel 1130 770)"
read -r r g b <<<"$(pixel 986 849)"
{ [ "$r" = "$g" ] && [ "$g" = "$b" ] && [ "$r" -lt 250 ]; } || fail "no grey OK button at (986, 849): $r $g $b"

# Inside the window but outside the drawing: the desktop, or magenta where
# the server cannot shape windows.
extensions=$(xdpyinfo -queryExtensions)
if grep -q SHAPE <<<"$extensions"; then
  for spot in "772 738" "800 760" "1100 1000"; do
    [ "$(pixel $spot)" = "$("$root" expect $spot)" ] || fail "desktop not seen at ($spot): $(pixel $spot)"
  done
else
  [ "$(pixel 772 738)" = "255 0 255" ] || fail "no magenta at (772, 738)"
fi

# The pop-up has the keyboard from the start: no click, no activation.
xdotool key Escape
for _ in $(seq 200); do
  xdotool search --name '^Pingwick pop-up 1$' >/dev/null 2>&1 || break
  sleep 0.1
done
! xdotool search --name '^Pingwick pop-up 1$' >/dev/null 2>&1 || fail "Escape left the pop-up open"
kill -0 "$pid" 2>/dev/null || fail "the program ended with its pop-up"
echo "pop-up test passed"
