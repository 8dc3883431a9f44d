#!/usr/bin/env bash
# Runs a command with an X display: the current one, or a private Xvfb.
# Usage: with_display.sh [--private] CMD... (--private: always a server of its own).
set -euo pipefail
private=no
if [ "${1:-}" = "--private" ]; then
  private=yes
  shift
fi
if [ "$private" = no ] && [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$@"
fi
. "$(dirname "$0")/support/private_display.sh"
private_xvfb=""
cleanup() {
  stop_private_display
  wait 2>/dev/null || true
}
trap cleanup EXIT
start_private_display
"$@"
