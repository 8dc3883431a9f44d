#!/usr/bin/env bash
# The dialogs as a user drives them, on a private Xvfb with a window manager:
# the screenshot pages, a new reminder typed in and stored, the check of an
# empty name, and an export through the file dialog.
# Usage: app_dialogs_test.sh PATH-TO-PINGWICK
set -euo pipefail
program="$1"
work=$(mktemp -d)
pids=()
cleanup() {
  # The program and the window manager go before their display does.
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; sleep 0.2; done
  wait 2>/dev/null || true
  [ -n "${KEEP:-}" ] && cp -r "$work" /tmp/d1_work; rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; [ -n "${DISPLAY:-}" ] && command -v import >/dev/null && import -window root "/tmp/pingwick-dialogs-fail.png" 2>/dev/null; exit 1; }
for tool in Xvfb openbox xdotool; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit 0; }
done

# A display of our own: the keys and clicks below must reach nobody else.
exec 3<> "$work/displayfd"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/displayfd" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/displayfd")"
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 0.5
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
click_units() { # WINDOW X Y
  local x y
  x=$(awk -v u="$2" 'BEGIN { printf "%d", 2 + u * 1.6 }')
  y=$(awk -v u="$3" 'BEGIN { printf "%d", 2 + u * 1.7 }')
  xdotool mousemove --window "$1" "$x" "$y" click 1
  sleep 0.3
}
window_named() { xdotool search --sync --onlyvisible --name "$1" | head -n1; }
record_count() { echo $(( $(stat -c %s "$APPDATA/Pingwick/myevents.evt") / 258 )); }

# A stand-in for the file dialog program: it "chooses" the export's path.
mkdir -p "$work/bin"
printf '#!/bin/sh\necho "%s"\n' "$work/export" > "$work/bin/zenity"
chmod +x "$work/bin/zenity"

PATH="$work/bin:$PATH" "$program" &
pid=$!
pids+=("$pid")
main=$(timeout 20 bash -c "$(declare -f window_named); window_named '^Pingwick$'") || fail "no main window"
sleep 1
[ "$(record_count)" -eq 5 ] || fail "the samples were not saved"
# "Setup Reminders..." at (161, 4) 70 x 16 in units.
click_units "$main" 196 12
list=$(timeout 10 bash -c "$(declare -f window_named); window_named '^List of Reminders -- '") || fail "no List"
# "&New..." at (257, 71) 42 x 14.
click_units "$list" 278 78
editor=$(timeout 10 bash -c "$(declare -f window_named); window_named '^Edit New Reminder$'") || fail "no editor"
xdotool windowactivate --sync "$editor" 2>/dev/null || true
click_units "$editor" 129 10          # the name field
xdotool type --delay 30 "Dentist at four"
click_units "$editor" 115 35          # the text field
# ImGui reads held keys once a frame: a key must stay down across one.
xdotool keydown ctrl keydown a
sleep 0.3
xdotool keyup a keyup ctrl
xdotool type --delay 30 "Call the dentist"
click_units "$editor" 253 216         # OK
for _ in $(seq 50); do [ "$(record_count)" -eq 6 ] && break; sleep 0.1; done
[ "$(record_count)" -eq 6 ] || fail "OK stored no reminder ($(record_count) records)"
tail -c 258 "$APPDATA/Pingwick/myevents.evt" | grep -qa "Dentist at four" || fail "the new record lacks its name"
tail -c 258 "$APPDATA/Pingwick/myevents.evt" | grep -qa "<message>Call the dentist" || fail "the new record lacks its message"
xdotool search --onlyvisible --name '^Edit New Reminder$' >/dev/null && fail "the editor stayed open after OK"

# OK with an empty name: the validation box, and nothing stored.
click_units "$list" 278 78
editor=$(timeout 10 bash -c "$(declare -f window_named); window_named '^Edit New Reminder$'") || fail "no second editor"
click_units "$editor" 253 216
timeout 10 bash -c "$(declare -f window_named); window_named '^Reminder Name Missing$'" >/dev/null ||
  fail "no Reminder Name Missing box"
[ "$(record_count)" -eq 6 ] || fail "a failed check stored a reminder"
box=$(window_named '^Reminder Name Missing$')
xdotool windowactivate --sync "$box" 2>/dev/null || true
xdotool key Escape
sleep 0.5
xdotool search --onlyvisible --name '^Reminder Name Missing$' >/dev/null && fail "Escape left the box open"
xdotool search --onlyvisible --name '^Edit New Reminder$' >/dev/null || fail "the box took the editor with it"

# F1 in the editor opens the editor's help; Escape closes it.
xdotool windowactivate --sync "$editor" 2>/dev/null || true
xdotool key F1
help=$(timeout 10 bash -c "$(declare -f window_named); window_named '^Pingwick Help$'") || fail "F1 opened no help"
xdotool windowactivate --sync "$help" 2>/dev/null || true
xdotool key Escape
sleep 0.5
xdotool search --onlyvisible --name '^Pingwick Help$' >/dev/null && fail "Escape left the help open"

# Escape in an open drop-down closes the list only; the next one the editor.
xdotool windowactivate --sync "$editor" 2>/dev/null || true
click_units "$editor" 58 101          # the time kind's drop-down
xdotool key Escape
sleep 0.5
xdotool search --onlyvisible --name '^Edit New Reminder$' >/dev/null || fail "Escape in a drop-down closed the editor"
xdotool key Escape
sleep 0.5
xdotool search --onlyvisible --name '^Edit New Reminder$' >/dev/null && fail "Escape left the editor open"

# Export: the file dialog's choice gets the list as text, the new reminder in it.
# "E&xport..." lies below the summary's edge: it shows with the details.
xdotool windowactivate --sync "$list" 2>/dev/null || true
click_units "$list" 278 134
click_units "$list" 278 154
for _ in $(seq 50); do [ -s "$work/export.txt" ] && break; sleep 0.1; done
grep -q "^Dentist at four  *Call the dentist$" "$work/export.txt" || fail "the export lacks the new reminder"

kill -0 "$pid" 2>/dev/null || fail "the program ended by itself"
kill -TERM "$pid"
wait "$pid" || fail "exit $?"
echo "1 passed, 0 failed"
