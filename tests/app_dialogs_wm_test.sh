#!/usr/bin/env bash
# The Action Chooser, Sound, Preferences and Animation Browser as a user meets
# them: each screenshot page draws its dialog at the dialog's size, and a run
# driven with xdotool opens "Browse Animation...", picks a pop-up, presses
# "Test Now..." and sees the pop-up's window open, ticks "Start with
# Windows" in Edit Preferences and finds the autostart entry written, and
# picks a stored message in the Action Chooser of a new reminder, which OK
# stores. Usage:
# app_dialogs_wm_test.sh PATH-TO-PINGWICK (ctest wraps it in with_window_manager.sh).
. "$(dirname "$0")/support/wm_test_setup.sh" "$1"

# Width and height of a PNG from its header.
png_size() { od -An -tu4 --endian=big -j16 -N8 "$1" | tr -s ' ' | sed 's/^ //'; }

for page in "action 433 290" "sound 318 99" "prefs 457 273" "browser 420 268" "browser-builtin 420 268"; do
  set -- $page
  "$program" --screenshot "$work/$1.png" --page "$1" || fail "$1: screenshot exit $?"
  [ "$(png_size "$work/$1.png")" = "$2 $3" ] || fail "$1: image is $(png_size "$work/$1.png"), not $2 x $3"
done

visible_windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l; }
# A click at a point of a window's inner area, in points (1 pixel each here).
click_in() { # WINDOW X Y [REPEAT]
  xdotool mousemove --window "$1" "$2" "$3" sleep 0.2 click --repeat "${4:-1}" --delay 80 1
  sleep 0.4
}

mkdir -p "$APPDATA/Pingwick"
printf '{"stored_messages": ["Lunch time!", "Call the office"]}' > "$APPDATA/Pingwick/settings.json"
"$program" &
pid=$!
main=$(wait_for_window '^Pingwick$') || fail "no main window"
# "Setup Reminders...", "New...", a name, "Actions..."; in the chooser the
# stored-message drop-down at the field's end, its second row, then OK in
# the chooser and in the editor.
click_in "$main" 316 27
list=$(wait_for_window '^List of Reminders -- ') || fail "no List"
click_in "$list" 447 134
editor=$(wait_for_window '^Edit New Reminder$') || fail "no editor"
xdotool windowactivate --sync "$editor" 2>/dev/null || true
click_in "$editor" 206 19
xdotool type --delay 30 "Office"
click_in "$editor" 407 61
chooser=$(wait_for_window '^Action Chooser$') || fail "Actions... opened no chooser"
click_in "$chooser" 386 146
click_in "$chooser" 100 184
click_in "$chooser" 378 14
wait_gone '^Action Chooser$' || fail "OK left the chooser open"
click_in "$editor" 405 368
for _ in $(seq 50); do [ "$(stat -c %s "$APPDATA/Pingwick/myevents.evt")" -eq $((6 * 258)) ] && break; sleep 0.1; done
tail -c 258 "$APPDATA/Pingwick/myevents.evt" | grep -qa "<message>Call the office" ||
  fail "the stored message did not reach the new reminder"
click_in "$list" 447 19 # Close

# "Preferences...", the third button; "Start with Windows" at (6, 110); OK at (222, 92).
click_in "$main" 316 84
prefs=$(wait_for_window '^Edit Preferences$') || fail "Preferences... opened no dialog"
click_in "$prefs" 16 197
click_in "$prefs" 402 170
wait_gone '^Edit Preferences$' || fail "OK left Edit Preferences open"
entry="$XDG_CONFIG_HOME/autostart/pingwick.desktop"
for _ in $(seq 50); do [ -e "$entry" ] && break; sleep 0.1; done
grep -Eq '^Exec=".*/pingwick"$' "$entry" 2>/dev/null || fail "no autostart entry after OK: $(cat "$entry" 2>&1)"
grep -q '"start_with_windows": true' "$APPDATA/Pingwick/settings.json" || fail "the setting was not saved"

# "Browse Animation...": the second button of the column, at (161, 22) 70 x 16 units.
click_in "$main" 316 53
browser=$(wait_for_window '^Animation Browser$') || fail "Browse Animation... opened no browser"
# "Built-in" in the library list, then the first pop-up of its list.
click_in "$browser" 40 44
click_in "$browser" 200 44
before=$(visible_windows)
# "Test Now..." at (140, 128) 58 x 14 units.
click_in "$browser" 272 231
for _ in $(seq 50); do
  [ "$(visible_windows)" -gt "$before" ] && break
  sleep 0.1
done
[ "$(visible_windows)" -gt "$before" ] || fail "Test Now showed no pop-up window"
kill -0 "$pid" || fail "the program ended"
xdotool search --onlyvisible --name '^Animation Browser$' >/dev/null || fail "the browser closed on Test Now"
echo "ok"
