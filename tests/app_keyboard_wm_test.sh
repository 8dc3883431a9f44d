#!/usr/bin/env bash
# Edit Preferences driven from the keyboard alone, as a user without a mouse
# meets it: Tab walks the controls in order to "Start with Windows", Space
# ticks it, Tab goes on to OK and Space presses it; the setting is saved and
# the autostart entry written. Shift+Tab from the first control of a second
# visit wraps back to "Help...", then "Cancel", and Space there closes the
# dialog keeping the setting. With SHOTS set to a folder, root-window
# pictures of the focus on the check box and on OK are left there.
# Usage: app_keyboard_wm_test.sh PATH-TO-PINGWICK PATH-TO-X11-POKE (ctest wraps it in with_window_manager.sh).
. "$(dirname "$0")/support/wm_test_setup.sh" "$1" "${2:-}"
[ -n "$poke" ] || { echo "SKIP: no x11_poke to read the windows' pictures"; exit 0; }

# Typed into the window with the keyboard focus, as the keyboard does; returns
# once the window's picture shows their effect (a focus ring moved, a box
# ticked) or the window has gone.
keys() { # WINDOW KEY...
  local window=$1 before
  shift
  focus "$window" || fail "the window took no keyboard"
  before=$(picture "$window")
  xdotool key --delay 30 "$@"
  wait_changed "$before" "$window" || fail "no effect of the keys $*"
}
shot() { # NAME
  [ -n "${SHOTS:-}" ] && import -window root "$SHOTS/$1.png" || true
}
open_prefs() {
  # "Preferences...", the third button of the main window's column.
  prefs=$(click_for_window "$main" 316 84 '^Edit Preferences$') || fail "Preferences... opened no dialog"
  wait_drawn "$prefs" || fail "Edit Preferences drew nothing"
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
await test -e "$entry"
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
