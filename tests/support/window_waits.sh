# Sourced by wm_test_setup.sh: waiting for a window by its title, with xdotool.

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
