# Sourced by wm_test_setup.sh: waiting for a window by its title, with xdotool.

# Prints the id of the first visible window whose title matches; fails after
# 10 seconds without one.
wait_for_window() { # NAME-REGEX
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 | grep . && return 0
    sleep 0.1
  done
  return 1
}
# Succeeds once no visible window's title matches; fails after 5 seconds.
wait_gone() { # NAME-REGEX
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}
