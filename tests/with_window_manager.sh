#!/usr/bin/env bash
# Runs a command on a private Xvfb with the openbox window manager, which
# gives windows the keyboard focus and honours their stacking, as a desktop
# does (bare Xvfb never focuses a window). Usage: with_window_manager.sh CMD...
set -euo pipefail
command -v Xvfb >/dev/null && command -v openbox >/dev/null || { echo "needs Xvfb and openbox"; exit 1; }
display=""
for n in $(seq 70 140); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free display"; exit 1; }
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
wm=""
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY="$display"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
# openbox is ready once it owns the window-manager selection.
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break; sleep 0.05; done
"$@"
