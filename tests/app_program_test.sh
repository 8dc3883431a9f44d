#!/usr/bin/env bash
# The program itself, as a user starts it: its exit statuses and outputs.
# Usage: app_program_test.sh PATH-TO-PINGWICK [PATH-TO-X11-POKE] (needs a
# display; ctest wraps it in with_display.sh).
set -euo pipefail
program="$1"
poke="${2:-}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export APPDATA="$work/appdata" SDL_AUDIODRIVER=dummy
fail() { echo "FAIL: $*"; exit 1; }
. "$(dirname "$0")/support/window_waits.sh"

# Screenshot mode writes the PNG and ends with 0; it writes nothing of the user's.
"$program" --screenshot "$work/shots/main.png" || fail "screenshot exit $?"
head -c 8 "$work/shots/main.png" | od -An -tx1 | grep -q '89 50 4e 47 0d 0a 1a 0a' || fail "not a PNG"
[ ! -e "$APPDATA" ] || fail "screenshot mode wrote into the application-data folder"
# One that cannot be written still ends with 0, and says why.
mkdir -p "$work/shots/taken.png"
set +e
err=$("$program" --screenshot "$work/shots/taken.png" 2>&1 >/dev/null)
status=$?
set -e
[ "$status" -eq 0 ] || fail "unwritable screenshot exit $status"
grep -q "cannot write the screenshot $work/shots/taken.png: " <<<"$err" || fail "unwritable screenshot said: $err"

# Batch expansion of a folder without KWAJ files prints nothing and ends with 0;
# a named pipe among them is skipped, not waited on.
mkdir -p "$work/disk" && echo "plain" > "$work/disk/readme.txt" && mkfifo "$work/disk/pipe"
out=$(timeout 20 "$program" --expand-dir "$work/disk" "$work/out") || fail "expand-dir exit $?"
[ -z "$out" ] || fail "expand-dir printed: $out"
[ -d "$work/out" ] || fail "expand-dir made no target folder"

# Its report piped into a reader that has gone: every file is still written
# and the status stays 0.
mkdir -p "$work/kwaj"
for name in A B C; do
  printf 'KWAJ\x88\xf0\x27\xd1\x00\x00\x0e\x00\x00\x00%s' "file $name" > "$work/kwaj/$name.EX_"
done
# A pipe whose only reader has closed: fd 5 reads and writes, fd 6 writes,
# and with 5 closed every write to 6 finds the reader gone.
mkfifo "$work/pipe"
exec 5<>"$work/pipe" 6>"$work/pipe" 5<&-
set +e
"$program" --expand-dir "$work/kwaj" "$work/kwaj-out" >&6
status=$?
set -e
exec 6>&-
[ "$status" -eq 0 ] || fail "expand-dir into a closed pipe exit $status"
for name in A B C; do
  [ "$(cat "$work/kwaj-out/$name.EX_" 2>/dev/null)" = "file $name" ] || fail "expand-dir into a closed pipe left out $name.EX_"
done

# Program $1, with only SDL's invisible driver, refuses to start: status 1
# and "no display" on standard error ($2 names the case in a failure).
expect_no_display() {
  local err status
  set +e
  err=$(SDL_VIDEODRIVER=dummy "$1" 2>&1 >/dev/null)
  status=$?
  set -e
  [ "$status" -eq 1 ] || fail "$2: exit $status"
  grep -q "no display" <<<"$err" || fail "$2 said: $err"
}

# One program serves every start: a copy of it alone in a folder expands,
# and in window mode it is the window program itself that finds no display.
mkdir -p "$work/alone" && cp "$program" "$work/alone/pingwick"
"$work/alone/pingwick" --expand-dir "$work/kwaj" "$work/alone-out" >/dev/null || fail "lone expand-dir exit $?"
[ "$(cat "$work/alone-out/A.EX_" 2>/dev/null)" = "file A" ] || fail "lone expand-dir wrote no A.EX_"
expect_no_display "$work/alone/pingwick" "lone program without a display"

# Without a display to show it on, the program says so and ends with 1.
expect_no_display "$program" "no display"
[ ! -e "$APPDATA" ] || fail "a refused start wrote into the application-data folder"
# A display that does not open is named, not the driver SDL fell back to.
set +e
# SDL unloads the X11 libraries it loaded when the display does not open, so
# their leaks show only with full stacks, which the suppressions then match.
err=$(DISPLAY=:9999 LSAN_OPTIONS="${LSAN_OPTIONS:-}:fast_unwind_on_malloc=0" "$program" 2>&1 >/dev/null)
status=$?
set -e
[ "$status" -eq 1 ] || fail "unopened display exit $status"
grep -q 'cannot open the display ":9999"' <<<"$err" || fail "unopened display message: $err"
[ ! -e "$APPDATA" ] || fail "a refused start wrote into the application-data folder"

# A normal start keeps running until the system asks it to end, then saves.
"$program" &
pid=$!
# Its window stands once it is up, however long the start takes here.
await xdotool search --name '^Pingwick$' || fail "no main window"
# Running on once its start is over: the samples written, its window drawn.
await test -s "$APPDATA/Pingwick/myevents.evt" || fail "the samples were not written"
[ -z "$poke" ] || wait_drawn "$(xdotool search --name '^Pingwick$' | head -1)" || fail "the main window drew nothing"
kill -0 "$pid" 2>/dev/null || fail "the program ended by itself"
kill -TERM "$pid"
wait "$pid" || fail "normal run exit $?"
[ "$(stat -c %s "$APPDATA/Pingwick/myevents.evt")" -eq $((5 * 258)) ] || fail "the five samples were not saved"
grep -q '"last_started": "[0-9-]*"' "$APPDATA/Pingwick/settings.json" || fail "settings not saved"
# A test pop-up that names nothing shows as a message alert in its own window.
rm -rf "$APPDATA"
"$program" --test-pop nosuchid &
pid=$!
found=""
await xdotool search --name '^Pingwick - Test  \(' && found=yes
kill -TERM "$pid"
wait "$pid" || fail "test pop-up run exit $?"
[ -n "$found" ] || fail "no alert window for --test-pop"
# Closing the window asks first; Yes ends the program, which saves on the way.
if [ -n "$poke" ]; then
  rm -rf "$APPDATA"
  "$program" &
  pid=$!
  await xdotool search --name '^Pingwick$' || fail "no main window"
  "$poke" close Pingwick || fail "no main window"
  question=$(wait_for_window '^Closing Pingwick$') || fail "no question window"
  wait_drawn "$question" || fail "the question drew nothing"
  kill -0 "$pid" 2>/dev/null || fail "closing did not ask first"
  rm -f "$APPDATA/Pingwick/settings.json"
  # A click on a window that has not drawn its buttons yet is lost: Yes is
  # clicked again until the program ends or 20 s have passed.
  for _ in $(seq 20); do
    "$poke" click "Closing Pingwick" 37 63 >/dev/null 2>&1 || true
    for _ in $(seq 10); do kill -0 "$pid" 2>/dev/null || break 2; sleep 0.1; done
  done
  kill -0 "$pid" 2>/dev/null && { kill -TERM "$pid"; fail "Yes did not end the program"; }
  wait "$pid" || fail "closed run exit $?"
  [ -s "$APPDATA/Pingwick/settings.json" ] || fail "closing did not save the settings"
fi
echo "1 passed, 0 failed"
