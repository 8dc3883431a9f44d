#!/usr/bin/env bash
# The program in a desktop session with a window manager (openbox): a second
# instance, the end of the session, and its dialog windows.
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
. "$(dirname "$0")/support/window_waits.sh"
# Every file of the application-data folder with its size, times and bytes.
snapshot() {
  find "$APPDATA" -type f -printf '%P %s %T@ %C@ ' -exec md5sum {} \; | sort
}
window_state() { xprop -id "$1" WM_STATE | sed -n 's/.*window state: //p'; }

openbox >/dev/null 2>&1 &
started+=($!)
await_window_manager || fail "openbox did not start"

# A second instance on the same folder says so, ends with 0 and leaves every
# file as the first one wrote it.
"$program" &
first=$!
started+=($first)
await test -s "$data/settings.json" -a -s "$data/myevents.evt" -a -e "$data/pingwick.lock" || fail "the first instance wrote nothing"
# Its start is over once its window has drawn: it writes nothing more of itself.
await xdotool search --all --pid "$first" --onlyvisible --name '^Pingwick$' || fail "the first instance showed no window"
wait_drawn "$(xdotool search --all --pid "$first" --onlyvisible --name '^Pingwick$' | head -1)" || fail "the first instance drew nothing"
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
for _ in $(seq 200); do kill -0 "$second" 2>/dev/null || break; sleep 0.1; done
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

# The close question is a dialog of the main window; minimised all the same
# (openbox offers that for dialogs), it comes back at the next close.
"$program" &
pid=$!
started+=($pid)
await xdotool search --all --pid "$pid" --name '^Pingwick$' || fail "no main window"
main=$(xdotool search --all --pid "$pid" --name '^Pingwick$' | head -1)
wait_drawn "$main" || fail "the main window drew nothing"
"$poke" close Pingwick
await xdotool search --name '^Closing Pingwick$' || fail "no question"
question=$(xdotool search --name '^Closing Pingwick$' | head -1)
xprop -id "$question" _NET_WM_WINDOW_TYPE | grep -q '_NET_WM_WINDOW_TYPE_DIALOG' ||
  fail "the question is no dialog: $(xprop -id "$question" _NET_WM_WINDOW_TYPE)"
transient=$(xprop -id "$question" WM_TRANSIENT_FOR | sed -n 's/.*window id # //p')
[ "$((transient))" -eq "$main" ] || fail "the question belongs to $transient, not to the main window $main"
await sh -c "xprop -id $question _NET_WM_ALLOWED_ACTIONS | grep -q _NET_WM_ACTION_CLOSE" || fail "no allowed actions"
! xprop -id "$question" _NET_WM_ALLOWED_ACTIONS | grep -q _NET_WM_ACTION_MAXIMIZE || fail "the question can be maximised"
xdotool windowminimize "$question"
await sh -c "xprop -id $question WM_STATE | grep -q Iconic" || fail "the question did not minimise"
"$poke" close Pingwick
await sh -c "xprop -id $question WM_STATE | grep -q Normal" || fail "a second close left the question hidden: $(window_state "$question")"
wait_drawn "$question" || fail "the restored question drew nothing"
# A click before the restored window takes input again is lost: Yes is
# clicked again until the program ends, for 20 s.
for _ in $(seq 20); do
  "$poke" click "Closing Pingwick" 37 63 >/dev/null 2>&1 || true
  for _ in $(seq 10); do kill -0 "$pid" 2>/dev/null || break 2; sleep 0.1; done
done
kill -0 "$pid" 2>/dev/null && fail "Yes did not end the program"
wait "$pid" || fail "closed run exit $?"
echo "1 passed, 0 failed"
