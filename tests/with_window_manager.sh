#!/usr/bin/env bash
# Runs a command on a private Xvfb with the openbox window manager, which
# gives windows the keyboard focus and honours their stacking, as a desktop
# does (bare Xvfb never focuses a window). Usage: with_window_manager.sh CMD...
set -euo pipefail
command -v Xvfb >/dev/null && command -v openbox >/dev/null || { echo "needs Xvfb and openbox"; exit 1; }
# Xvfb picks a free display itself and names it: two tests started at once
# never share one (and steal each other's focus).
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.05; done
display=":$(head -n 1 "$display_file")"
rm -f "$display_file"
[ "$display" != ":" ] || { echo "Xvfb did not start"; kill "$xvfb" 2>/dev/null; exit 1; }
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
