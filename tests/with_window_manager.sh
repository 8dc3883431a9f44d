#!/usr/bin/env bash
# Runs a command on a private Xvfb with the openbox window manager, which
# gives windows the keyboard focus and honours their stacking, as a desktop
# does (bare Xvfb never focuses a window). Usage: with_window_manager.sh CMD...
set -euo pipefail
command -v Xvfb >/dev/null && command -v openbox >/dev/null || { echo "needs Xvfb and openbox"; exit 1; }
. "$(dirname "$0")/support/private_display.sh"
private_xvfb=""
wm=""
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  stop_private_display
  wait 2>/dev/null || true
}
trap cleanup EXIT
# A display of its own: two tests started at once never steal each other's focus.
start_private_display
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
# openbox is ready once it owns the window-manager selection.
for _ in $(seq 300); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break; sleep 0.1; done
"$@"
