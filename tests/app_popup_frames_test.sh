#!/usr/bin/env bash
# A moving pop-up as a user sees it, with or without a window manager: every
# frame on the screen matches the window's shape (the program frozen at many
# moments, nothing of the desktop or the magenta key inside the shape the
# screen gives it), the pop-up takes the keyboard when it appears, Escape
# closes it without a click, and the focus goes back to the main window.
# Usage: app_popup_frames_test.sh PINGWICK X11_ROOT X11_SHAPE_CHECK (DISPLAY set)
set -euo pipefail
program=$1
root=$2
shape_check=$3
appdata=$(mktemp -d)
pid=""
cleanup() {
  [ -n "$pid" ] && kill -CONT "$pid" 2>/dev/null && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true
  rm -rf "$appdata"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}
extensions=$(xdpyinfo -queryExtensions)
grep -q SHAPE <<<"$extensions" || { echo "the server cannot shape windows: nothing to check"; exit 0; }

with_manager=no
manager_check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null || true)
grep -q "window id" <<<"$manager_check" && with_manager=yes

# Waits up to 10 s for the keyboard focus to be on window $1.
wait_for_focus() {
  for _ in $(seq 100); do
    [ "$("$root" focus)" = "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

for popup in owl bell; do
  "$root" pattern
  APPDATA="$appdata" SDL_AUDIODRIVER=dummy "$program" --test-pop "$popup" >"$appdata/out.log" 2>&1 &
  pid=$!
  popup_window=$(timeout 20 xdotool search --sync --name '^Pingwick pop-up 1$' | head -n 1) || fail "no $popup pop-up"
  main_window=$(timeout 20 xdotool search --sync --name '^Pingwick$' | head -n 1) || fail "no main window"
  # The slide-in, the balloon appearing and the swinging or flapping after it.
  "$shape_check" "$pid" "$popup_window" 24 || fail "the $popup pop-up's frames out of step with its shape"

  wait_for_focus "$popup_window" || fail "the $popup pop-up did not take the keyboard: focus on $("$root" focus)"
  # Where a window manager hands out the focus by clicks: the main window
  # clicked takes it, the pop-up's drawing clicked takes it back.
  if [ "$with_manager" = yes ]; then
    xdotool mousemove --window "$main_window" 20 60 click 1
    wait_for_focus "$main_window" || fail "a click on the main window left the focus on $("$root" focus)"
    xdotool mousemove 850 982 click 1
    wait_for_focus "$popup_window" || fail "a click on the $popup pop-up left the focus on $("$root" focus)"
  fi

  xdotool key Escape
  for _ in $(seq 100); do
    xdotool search --name '^Pingwick pop-up 1$' >/dev/null 2>&1 || break
    sleep 0.1
  done
  ! xdotool search --name '^Pingwick pop-up 1$' >/dev/null 2>&1 || fail "Escape left the $popup pop-up open"
  wait_for_focus "$main_window" || fail "the focus did not go back to the main window: $("$root" focus)"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=""
done
echo "pop-up frames test passed (window manager: $with_manager)"
