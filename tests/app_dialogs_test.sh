#!/usr/bin/env bash
# The dialogs as a user drives them, on a private Xvfb with a window manager:
# the screenshot pages, a new reminder typed in and stored, the check of an
# empty name, and an export through the file dialog.
# Usage: app_dialogs_test.sh PATH-TO-PINGWICK PATH-TO-X11-POKE
set -euo pipefail
program="$1"
poke="${2:-}"
work=$(mktemp -d)
pids=()
cleanup() {
  # The program and the window manager go before their display does.
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null && wait "${pids[i]}" 2>/dev/null || true; done
  [ -n "${private_xvfb:-}" ] && kill "$private_xvfb" 2>/dev/null && wait "$private_xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; [ -n "${DISPLAY:-}" ] && command -v import >/dev/null && import -window root "/tmp/pingwick-dialogs-fail.png" 2>/dev/null; exit 1; }
for tool in Xvfb openbox xdotool; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit 0; }
done
[ -n "$poke" ] || { echo "SKIP: no x11_poke to read the windows' pictures"; exit 0; }
. "$(dirname "$0")/support/private_display.sh"
. "$(dirname "$0")/support/window_waits.sh"

# A display of our own: the keys and clicks below must reach nobody else.
start_private_display 1280x1024
openbox >/dev/null 2>&1 &
pids+=($!)
await_window_manager || fail "openbox did not start"
export APPDATA="$work/appdata" SDL_AUDIODRIVER=dummy

# The pages draw their dialog at the dialog's size.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{printf "%dx%d", $3*256+$4, $7*256+$8}'; }
for page in list:489x249 details:489x344 edit:452x446; do
  name=${page%%:*}
  "$program" --screenshot "$work/$name.png" --page "$name" || fail "page $name exit $?"
  size=$(png_size "$work/$name.png")
  [ "$size" = "${page#*:}" ] || fail "page $name is $size"
done

# The window's own coordinates of a point in dialog units of its content.
units() { # X Y
  awk -v x="$1" -v y="$2" 'BEGIN { printf "%d %d", 2 + x * 1.6, 2 + y * 1.7 }'
}
# A click at a point in dialog units; a rectangle in units where its effect
# shows (click_changing), or a window it opens (click_for_window).
click_units() { # WINDOW X Y
  # shellcheck disable=SC2046
  click_at "$1" $(units "$2" "$3")
}
click_units_changing() { # WINDOW X Y RX RY RW RH
  # shellcheck disable=SC2046
  click_changing "$1" $(units "$2" "$3") $(units "$4" "$5") $(awk -v w="$6" -v h="$7" 'BEGIN { printf "%d %d", w * 1.6, h * 1.7 }')
}
click_units_for_window() { # WINDOW X Y NAME-REGEX
  # shellcheck disable=SC2046
  click_for_window "$1" $(units "$2" "$3") "$4"
}
record_count() { echo $(( $(stat -c %s "$APPDATA/Pingwick/myevents.evt" 2>/dev/null || echo 0) / 258 )); }
records_are() { [ "$(record_count)" -eq "$1" ]; }

# A stand-in for the file dialog program: it "chooses" the export's path.
mkdir -p "$work/bin"
printf '#!/bin/sh\necho "%s"\n' "$work/export" > "$work/bin/zenity"
chmod +x "$work/bin/zenity"

PATH="$work/bin:$PATH" "$program" &
pid=$!
pids+=("$pid")
main=$(wait_for_window '^Pingwick$') || fail "no main window"
await records_are 5 || fail "the samples were not saved"
# "Setup Reminders..." at (161, 4) 70 x 16 in units.
list=$(click_units_for_window "$main" 196 12 '^List of Reminders -- ') || fail "no List"
# "&New..." at (257, 71) 42 x 14.
editor=$(click_units_for_window "$list" 278 78 '^Edit New Reminder$') || fail "no editor"
focus "$editor" || fail "the editor took no keyboard"
click_units "$editor" 129 10          # the name field
xdotool type --delay 30 "Dentist at four"
click_units "$editor" 115 35          # the text field
# Ctrl+A selects what the field holds: the message typed replaces it.
hold_keys "$editor" ctrl a || fail "Ctrl+A drew nothing"
xdotool type --delay 30 "Call the dentist"
click_units "$editor" 253 216         # OK
await records_are 6 || fail "OK stored no reminder ($(record_count) records)"
tail -c 258 "$APPDATA/Pingwick/myevents.evt" | grep -qa "Dentist at four" || fail "the new record lacks its name"
tail -c 258 "$APPDATA/Pingwick/myevents.evt" | grep -qa "<message>Call the dentist" || fail "the new record lacks its message"
wait_gone '^Edit New Reminder$' || fail "the editor stayed open after OK"

# OK with an empty name: the validation box, and nothing stored.
editor=$(click_units_for_window "$list" 278 78 '^Edit New Reminder$') || fail "no second editor"
box=$(click_units_for_window "$editor" 253 216 '^Reminder Name Missing$') || fail "no Reminder Name Missing box"
[ "$(record_count)" -eq 6 ] || fail "a failed check stored a reminder"
focus "$box" || fail "the box took no keyboard"
xdotool key Escape
wait_gone '^Reminder Name Missing$' || fail "Escape left the box open"
xdotool search --onlyvisible --name '^Edit New Reminder$' >/dev/null || fail "the box took the editor with it"

# F1 in the editor opens the editor's help; Escape closes it.
focus "$editor" || fail "the editor took no keyboard back"
xdotool key F1
help=$(wait_for_window '^Pingwick Help$') || fail "F1 opened no help"
focus "$help" || fail "the help took no keyboard"
xdotool key Escape
wait_gone '^Pingwick Help$' || fail "Escape left the help open"

# Escape in an open drop-down closes the list only; the next one the editor.
# The time kind's list covers the fields below its drop-down while it is open.
focus "$editor" || fail "the editor took no keyboard back"
wait_drawn "$editor"
shut=$(picture "$editor" $(units 20 112) 80 40)
click_units_changing "$editor" 58 101 20 112 50 23 || fail "the time kind's drop-down did not open"
xdotool key Escape
wait_restored "$shut" "$editor" $(units 20 112) 80 40 || fail "Escape left the drop-down open"
xdotool search --onlyvisible --name '^Edit New Reminder$' >/dev/null || fail "Escape in a drop-down closed the editor"
xdotool key Escape
wait_gone '^Edit New Reminder$' || fail "Escape left the editor open"

# Export: the file dialog's choice gets the list as text, the new reminder in it.
# "E&xport..." lies below the summary's edge: it shows with the details.
focus "$list" || fail "the List took no keyboard back"
click_units_changing "$list" 278 134 257 145 42 14 || fail "the details did not show"
click_units "$list" 278 154
await test -s "$work/export.txt" || fail "the export wrote nothing"
grep -q "^Dentist at four  *Call the dentist$" "$work/export.txt" || fail "the export lacks the new reminder"

kill -0 "$pid" 2>/dev/null || fail "the program ended by itself"
kill -TERM "$pid"
wait "$pid" || fail "exit $?"
echo "1 passed, 0 failed"
