#!/usr/bin/env bash
# The program in a desktop session with a window manager (openbox): a second
# instance and the end of the session.
# Usage: app_session_test.sh PATH-TO-PINGWICK PATH-TO-X11-POKE, on a display
# of its own (ctest starts a private Xvfb for it).
set -euo pipefail
program="$1"
poke="$2"
work=$(mktemp -d)
started=()
cleanup() {
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
export APPDATA="$work/appdata" SDL_AUDIODRIVER=dummy
data="$APPDATA/Pingwick"
fail() { echo "FAIL: $*"; exit 1; }
# Runs the command every tenth of a second until it succeeds, for at most 15 s.
await() {
  for _ in $(seq 150); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
  return 1
}
# Every file of the application-data folder with its size, times and bytes.
snapshot() {
  find "$APPDATA" -type f -printf '%P %s %T@ %C@ ' -exec md5sum {} \; | sort
}
window_state() { xprop -id "$1" WM_STATE | sed -n 's/.*window state: //p'; }

openbox >/dev/null 2>&1 &
started+=($!)
await sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || fail "openbox did not start"

# A second instance on the same folder says so, ends with 0 and leaves every
# file as the first one wrote it.
"$program" &
first=$!
started+=($first)
await test -s "$data/settings.json" -a -s "$data/myevents.evt" -a -e "$data/pingwick.lock" || fail "the first instance wrote nothing"
sleep 1
before=$(snapshot)
set +e
err=$(SDL_VIDEODRIVER=dummy timeout 20 "$program" 2>&1 >/dev/null)
status=$?
set -e
[ "$status" -eq 0 ] || fail "second instance without a window exit $status"
grep -qx "Pingwick is already running." <<<"$err" || fail "second instance said: $err"
"$program" 2>"$work/second.err" &
second=$!
started+=($second)
await xdotool search --all --pid "$second" --name '^Pingwick$' || fail "the second instance showed no box"
box=$(xdotool search --all --pid "$second" --name '^Pingwick$' | head -1)
"$poke" close "$(printf '0x%x' "$box")"
for _ in $(seq 100); do kill -0 "$second" 2>/dev/null || break; sleep 0.1; done
kill -0 "$second" 2>/dev/null && fail "closing the box did not end the second instance"
wait "$second" || fail "second instance with a box exit $?"
grep -qx "Pingwick is already running." "$work/second.err" || fail "second instance said: $(cat "$work/second.err")"
after=$(snapshot)
[ "$before" = "$after" ] || fail "a second instance changed files: $(diff <(echo "$before") <(echo "$after"))"
kill -0 "$first" 2>/dev/null || fail "the first instance ended"

# The session's end (SIGHUP at log-off) saves and ends as SIGTERM does.
rm -f "$data/settings.json" "$data/myevents.evt"
kill -HUP "$first"
set +e
wait "$first"
status=$?
set -e
[ "$status" -eq 0 ] || fail "SIGHUP exit $status"
[ "$(stat -c %s "$data/myevents.evt" 2>/dev/null)" = $((5 * 258)) ] || fail "SIGHUP did not save the reminders"
[ -s "$data/settings.json" ] || fail "SIGHUP did not save the settings"

echo "1 passed, 0 failed"
