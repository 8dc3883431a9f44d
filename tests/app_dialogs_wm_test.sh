#!/usr/bin/env bash
# The Action Chooser, Sound, Preferences and Animation Browser as a user meets
# them: each screenshot page draws its dialog at the dialog's size, and a run
# driven with xdotool opens "Browse Animation...", picks a pop-up, presses
# "Test Now..." and sees the pop-up's window open, ticks "Start with
# Windows" in Edit Preferences and finds the autostart entry written, and
# picks a stored message in the Action Chooser of a new reminder, which OK
# stores. Usage:
# app_dialogs_wm_test.sh PATH-TO-PINGWICK PATH-TO-X11-POKE (ctest wraps it in with_window_manager.sh).
. "$(dirname "$0")/support/wm_test_setup.sh" "$1" "${2:-}"
[ -n "$poke" ] || { echo "SKIP: no x11_poke to read the windows' pictures"; exit 0; }

# Width and height of a PNG from its header.
png_size() { od -An -tu4 --endian=big -j16 -N8 "$1" | tr -s ' ' | sed 's/^ //'; }

for page in "action 433 290" "sound 318 99" "prefs 457 273" "browser 420 268" "browser-builtin 420 268"; do
  set -- $page
  "$program" --screenshot "$work/$1.png" --page "$1" || fail "$1: screenshot exit $?"
  [ "$(png_size "$work/$1.png")" = "$2 $3" ] || fail "$1: image is $(png_size "$work/$1.png"), not $2 x $3"
done

visible_windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l; }
events_size() { stat -c %s "$APPDATA/Pingwick/myevents.evt" 2>/dev/null; }

mkdir -p "$APPDATA/Pingwick"
printf '{"stored_messages": ["Lunch time!", "Call the office"]}' > "$APPDATA/Pingwick/settings.json"
"$program" &
pid=$!
main=$(wait_for_window '^Pingwick$') || fail "no main window"
# "Setup Reminders...", "New...", a name, "Actions..."; in the chooser the
# stored-message drop-down at the field's end, its second row, then OK in
# the chooser and in the editor.
list=$(click_for_window "$main" 316 27 '^List of Reminders -- ') || fail "no List"
editor=$(click_for_window "$list" 447 134 '^Edit New Reminder$') || fail "no editor"
focus "$editor" || fail "the editor took no keyboard"
click_changing "$editor" 206 19 150 8 200 22 || fail "the name field did not take the click"
xdotool type --delay 30 "Office"
chooser=$(click_for_window "$editor" 407 61 '^Action Chooser$') || fail "Actions... opened no chooser"
# The drop-down's list covers its second row's place while it is open.
click_changing "$chooser" 386 146 60 176 80 16 || fail "the stored-message drop-down did not open"
click_changing "$chooser" 100 184 60 176 80 16 || fail "the drop-down's row took no click"
click_at "$chooser" 378 14
wait_gone '^Action Chooser$' || fail "OK left the chooser open"
click_at "$editor" 405 368
await test "$(events_size)" -eq $((6 * 258)) || fail "OK stored no reminder ($(events_size) bytes)"
tail -c 258 "$APPDATA/Pingwick/myevents.evt" | grep -qa "<message>Call the office" ||
  fail "the stored message did not reach the new reminder"
click_at "$list" 447 19 # Close
wait_gone '^List of Reminders -- ' || fail "Close left the List open"

# "Preferences...", the third button; "Start with Windows" at (6, 110); OK at (222, 92).
prefs=$(click_for_window "$main" 316 84 '^Edit Preferences$') || fail "Preferences... opened no dialog"
click_changing "$prefs" 16 197 8 189 16 16 || fail "Start with Windows took no click"
click_at "$prefs" 402 170
wait_gone '^Edit Preferences$' || fail "OK left Edit Preferences open"
entry="$XDG_CONFIG_HOME/autostart/pingwick.desktop"
await test -e "$entry"
grep -Eq '^Exec=".*/pingwick"$' "$entry" 2>/dev/null || fail "no autostart entry after OK: $(cat "$entry" 2>&1)"
grep -q '"start_with_windows": true' "$APPDATA/Pingwick/settings.json" || fail "the setting was not saved"

# "Browse Animation...": the second button of the column, at (161, 22) 70 x 16 units.
browser=$(click_for_window "$main" 316 53 '^Animation Browser$') || fail "Browse Animation... opened no browser"
# "Built-in" in the library list fills the pop-up list; then its first pop-up.
click_changing "$browser" 40 44 150 36 100 16 || fail "Built-in showed no pop-ups"
click_changing "$browser" 200 44 150 36 100 16 || fail "the first pop-up took no click"
before=$(visible_windows)
# "Test Now..." at (140, 128) 58 x 14 units.
click_at "$browser" 272 231
await test "$(visible_windows)" -gt "$before" || fail "Test Now showed no pop-up window"
kill -0 "$pid" || fail "the program ended"
xdotool search --onlyvisible --name '^Animation Browser$' >/dev/null || fail "the browser closed on Test Now"
echo "ok"
