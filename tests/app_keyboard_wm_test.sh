#!/usr/bin/env bash
# Edit Preferences driven from the keyboard alone, as a user without a mouse
# meets it: Tab walks the controls in order to "Start with Windows", Space
# ticks it, Tab goes on to OK and Space presses it; the setting is saved and
# the autostart entry written. Shift+Tab from the first control of a second
# visit wraps back to "Help...", then "Cancel", and Space there closes the
# dialog keeping the setting. With SHOTS set to a folder, root-window
# pictures of the focus on the check box and on OK are left there.
# Usage: app_keyboard_wm_test.sh PATH-TO-PINGWICK (ctest wraps it in with_window_manager.sh).
. "$(dirname "$0")/support/wm_test_setup.sh" "$1"

keys() { # WINDOW KEY...: typed into the window with the keyboard focus, as the keyboard does
  xdotool windowactivate --sync "$1" 2>/dev/null || true
  shift
  xdotool key --delay 120 "$@"
  sleep 0.4
}
shot() { # NAME
  [ -n "${SHOTS:-}" ] && import -window root "$SHOTS/$1.png" || true
}
open_prefs() {
  # "Preferences...", the third button of the main window's column.
  # A click that comes before the window has drawn its buttons is lost:
  # clicked again every 5 s while no dialog shows, for 20 s.
  prefs=""
  for _ in 1 2 3 4; do
    xdotool mousemove --window "$main" 316 84 sleep 0.2 click 1
    prefs=$(wait_for_window '^Edit Preferences$' 50) && break
  done
  [ -n "$prefs" ] || fail "Preferences... opened no dialog"
  xdotool windowactivate --sync "$prefs" 2>/dev/null || true
  sleep 0.3
}

mkdir -p "$APPDATA/Pingwick"
"$program" &
pid=$!
main=$(wait_for_window '^Pingwick$') || fail "no main window"

# Three file rows (field, Browse...), two check boxes, then "Start with Windows":
# the focus rests on the first field, so eight Tabs reach it.
open_prefs
keys "$prefs" Tab Tab Tab Tab Tab Tab Tab Tab
keys "$prefs" space
shot focus-check-box
# The speed field, "Video Test", then OK.
keys "$prefs" Tab Tab Tab
shot focus-ok
grep -q '"start_with_windows": true' "$APPDATA/Pingwick/settings.json" 2>/dev/null &&
  fail "the setting was saved before OK"
keys "$prefs" space
wait_gone '^Edit Preferences$' || fail "Space on OK left Edit Preferences open"
entry="$XDG_CONFIG_HOME/autostart/pingwick.desktop"
for _ in $(seq 50); do [ -e "$entry" ] && break; sleep 0.1; done
grep -Eq '^Exec=".*/pingwick"$' "$entry" 2>/dev/null || fail "no autostart entry after OK: $(cat "$entry" 2>&1)"
grep -q '"start_with_windows": true' "$APPDATA/Pingwick/settings.json" || fail "the setting was not saved"

# Backwards from the first field: "Help...", then "Cancel".
open_prefs
keys "$prefs" shift+Tab shift+Tab
keys "$prefs" space
wait_gone '^Edit Preferences$' || fail "Space on Cancel left Edit Preferences open"
grep -q '"start_with_windows": true' "$APPDATA/Pingwick/settings.json" || fail "Cancel changed the setting"
kill -0 "$pid" || fail "the program ended"
echo "ok"
