# Sourced by the test wrappers: starts a private Xvfb and exports its DISPLAY.
# Xvfb picks a free display itself and names it (-displayfd): two tests started
# at once never share one, where xvfb-run's --auto-servernum can race for a
# number. The server is ended when the sourcing shell exits.
start_private_display() { # [SCREEN-SIZE, 1920x1080]
  command -v Xvfb >/dev/null || { echo "needs Xvfb"; exit 1; }
  local display_file
  display_file=$(mktemp)
  # -noreset: a server with no client left resets, and refuses whoever
  # connects meanwhile (a script whose tools each connect and leave).
  Xvfb -displayfd 3 -screen 0 "${1:-1920x1080}x24" -nolisten tcp -noreset 3>"$display_file" >/dev/null 2>&1 &
  private_xvfb=$!
  # Generous: a loaded machine can take seconds to start a server.
  for _ in $(seq 300); do [ -s "$display_file" ] && break; sleep 0.1; done
  local number
  number=$(head -n 1 "$display_file")
  rm -f "$display_file"
  [ -n "$number" ] || { echo "Xvfb did not start"; kill "$private_xvfb" 2>/dev/null; exit 1; }
  export DISPLAY=":$number"
  for _ in $(seq 300); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
}

# Ends the server that start_private_display started: asked first, then
# killed if it has not gone in 10 s, so a server that misses the request
# never holds the test open.
stop_private_display() {
  [ -n "${private_xvfb:-}" ] || return 0
  kill "$private_xvfb" 2>/dev/null || return 0
  for _ in $(seq 100); do kill -0 "$private_xvfb" 2>/dev/null || return 0; sleep 0.1; done
  kill -KILL "$private_xvfb" 2>/dev/null || true
}
