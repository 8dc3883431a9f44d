# Sourced by the scripts that drive the program with xdotool: every step
# waits for its effect (a window, a file, a picture), never for a time, and
# gives up after 20 seconds. The picture waits need x11_poke in $poke.

# Runs the command every tenth of a second until it succeeds; fails after
# TENTHS tenths of a second (20 seconds).
await() { # CMD...
  for _ in $(seq "${AWAIT_TENTHS:-200}"); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
  return 1
}
# Prints the id of the first visible window whose title matches; fails after
# TENTHS tenths of a second (20 seconds) without one.
wait_for_window() { # NAME-REGEX [TENTHS]
  for _ in $(seq "${2:-200}"); do
    xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 | grep . && return 0
    sleep 0.1
  done
  return 1
}
# Succeeds once no visible window's title matches; fails after 20 seconds.
wait_gone() { # NAME-REGEX
  for _ in $(seq 200); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}
# A digest of the window's pixels (of the rectangle), as the server holds them.
picture() { # WINDOW [X Y W H]
  "$poke" picture "$@" 2>/dev/null | cut -d' ' -f1
}
# True once the window shows more than one colour: it has drawn its controls,
# so a click or key it gets now finds them laid out.
is_drawn() { # WINDOW
  [ "$("$poke" picture "$1" 2>/dev/null | cut -d' ' -f2)" = drawn ]
}
wait_drawn() { # WINDOW
  await is_drawn "$1"
}
# Succeeds once the rectangle's picture is no longer BEFORE, or the window
# has gone (a key or click that closes it); fails after 20 seconds.
wait_changed() { # BEFORE WINDOW X Y W H
  local before=$1
  shift
  for _ in $(seq 200); do
    [ "$(picture "$@")" != "$before" ] && return 0
    sleep 0.1
  done
  return 1
}
# Succeeds once the rectangle shows BEFORE again; fails after 20 seconds.
wait_restored() { # BEFORE WINDOW X Y W H
  local before=$1
  shift
  for _ in $(seq 200); do
    [ "$(picture "$@")" = "$before" ] && return 0
    sleep 0.1
  done
  return 1
}
# Gives the window the keyboard: keys typed next reach it, not the window
# that had it. Activated again while the focus is elsewhere, for 20 seconds.
focus() { # WINDOW
  for _ in $(seq 40); do
    xdotool windowactivate "$1" 2>/dev/null || true
    for _ in 1 2 3 4 5; do
      [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0
      sleep 0.1
    done
  done
  return 1
}
# A click of the primary button at a point of the window's inner area, once
# the window has drawn its controls.
click_at() { # WINDOW X Y
  wait_drawn "$1" || return 1
  xdotool mousemove --window "$1" "$2" "$3" click 1
}
# A click that opens a window: the new window's id. A click lost before the
# clicked window could take it (it opened nothing in 5 s) is made again, for
# 20 seconds.
click_for_window() { # WINDOW X Y NAME-REGEX
  for _ in 1 2 3 4; do
    click_at "$1" "$2" "$3" || return 1
    wait_for_window "$4" 50 && return 0
  done
  return 1
}
# A click whose effect shows in a rectangle of the window: returns once the
# rectangle's picture has changed (or the window has gone).
click_changing() { # WINDOW X Y RX RY RW RH
  local before
  wait_drawn "$1" || return 1
  before=$(picture "$1" "$4" "$5" "$6" "$7")
  xdotool mousemove --window "$1" "$2" "$3" click 1
  wait_changed "$before" "$1" "$4" "$5" "$6" "$7"
}
# Keys held down until the window has drawn a frame that took them; the
# keys typed next then come in later frames. (The program defers only a
# key's release to the next frame, not the keys typed after it: a shortcut
# and the text after it in one batch of events reach a field out of order.)
hold_keys() { # WINDOW KEY...
  local window=$1 before key
  shift
  for key in "$@"; do xdotool keydown "$key"; done
  before=$(picture "$window")
  wait_changed "$before" "$window"
  local status=$?
  for ((i = $#; i >= 1; i--)); do xdotool keyup "${!i}"; done
  return $status
}
# Waits for the window manager to own its selection (20 seconds).
await_window_manager() {
  await sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
}
