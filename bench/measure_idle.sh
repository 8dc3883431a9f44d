#!/usr/bin/env bash
# The program as it runs all day: started under a private Xvfb with an empty
# application-data folder and no alert open, watched for a while. Prints the
# time to the first frame, the CPU time used (from /proc/PID/stat) as a share
# of one core, and the resident memory (VmRSS) at the end, split into the
# OpenGL driver's library pages, other libraries and the program's own
# anonymous memory.
#
# Usage: bench/measure_idle.sh [--alert] [PROGRAM] [SECONDS] [ARGUMENT...]
# Default: build-rel/pingwick (a Release build) for 60 seconds. Given
# build-rel/bench/pingwick_idle_baseline it measures an empty window of the
# toolkit's, the floor under the program's figures. With --alert the program
# keeps one message alert open (a test pop-up that names nothing), so it
# repaints every 30 ms, and the empty window repaints at that rate too.
# Further arguments go to the program (--test-pop owl keeps a pop-up open;
# the baseline takes a width, a height and a repaint period). MEDIA=FOLDER
# copies that folder's files into the application-data folder's media folder
# first (a cartoon library).
# WINDOW=visible or WINDOW=minimised runs an openbox window manager on the
# display, and with `minimised` the main window ("Pingwick") is minimised
# through it (xdotool) before the watch starts, as "Done" leaves it all day.
set -euo pipefail
cd "$(dirname "$0")/.."
alert=""
if [ "${1:-}" = "--alert" ]; then alert=yes; shift; fi
program="${1:-build-rel/pingwick}"
seconds="${2:-60}"
arguments=("${@:3}")
if [ -n "$alert" ]; then
  case "$(basename "$program")" in
    pingwick_idle_baseline*) arguments=(30) ;;
    *) arguments=(--test-pop nosuchid) ;;
  esac
fi
window_state="${WINDOW:-}"
[ -x "$program" ] || { echo "no program at $program (build it in Release first)"; exit 1; }

work=$(mktemp -d)
server_pid=""
app_pid=""
manager_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill -TERM "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null || true
  [ -n "$manager_pid" ] && kill "$manager_pid" 2>/dev/null && wait "$manager_pid" 2>/dev/null || true
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display of our own, so nothing else draws on it: Xvfb picks a free number
# and writes it once it is ready.
display_file="$work/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
server_pid=$!
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
[ -s "$display_file" ] || { echo "Xvfb did not start"; exit 1; }
display=":$(head -n 1 "$display_file")"

export DISPLAY="$display" APPDATA="$work/appdata" SDL_AUDIODRIVER=dummy PINGWICK_TICK_LOG="$work/ticks.log"
if [ -n "${MEDIA:-}" ]; then
  mkdir -p "$APPDATA/Pingwick/media"
  cp "$MEDIA"/* "$APPDATA/Pingwick/media/"
fi
if [ -n "$window_state" ]; then
  openbox --sm-disable >/dev/null 2>&1 &
  manager_pid=$!
  sleep 1
fi
ticks_per_second=$(getconf CLK_TCK)
start_ms=$(( $(date +%s%N) / 1000000 ))
"$program" "${arguments[@]}" &
app_pid=$!

# Every frame after the first writes its local time to the tick log; the
# window's own first events bring the second frame at once, so the first
# line's time (less the start's) bounds the first frame from above.
while [ ! -s "$work/ticks.log" ]; do
  kill -0 "$app_pid" 2>/dev/null || { echo "the program ended early"; exit 1; }
  sleep 0.01
done
first_line=$(head -n 1 "$work/ticks.log")
start_of_day_ms=$(( start_ms - $(date -d "$(date +%F) 00:00:00" +%s) * 1000 ))
first_ms=$(awk -F'[:.]' '{ print (($1 * 60 + $2) * 60 + $3) * 1000 + $4 }' <<<"$first_line")
echo "first frame:     at most $(( first_ms - start_of_day_ms )) ms after start (second frame at $first_line)"

if [ "$window_state" = minimised ]; then
  window=""
  for _ in $(seq 50); do
    window=$(xdotool search --name '^Pingwick$' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "no main window to minimise"; exit 1; }
  xdotool windowminimize "$window"
  sleep 2
  xprop -id "$window" _NET_WM_STATE | grep -q HIDDEN || { echo "the main window did not minimise"; exit 1; }
  echo "main window:     minimised"
fi

cpu_ticks() { awk '{print $14 + $15}' "/proc/$app_pid/stat"; }
before=$(cpu_ticks)
sleep "$seconds"
after=$(cpu_ticks)
rss_kb=$(awk '/^VmRSS/ {print $2}' "/proc/$app_pid/status")
frames=$(wc -l < "$work/ticks.log")

awk -v used="$((after - before))" -v hz="$ticks_per_second" -v s="$seconds" \
  'BEGIN { printf "CPU:             %.3f s in %d s = %.3f%% of one core\n", used / hz, s, 100 * used / hz / s }'
echo "resident memory: $((rss_kb / 1024)) MB ($rss_kb kB)"
# Mesa's libraries: the GL dispatch, the DRI driver and the LLVM it compiles
# shaders with.
awk '/^[0-9a-f]+-[0-9a-f]+ / { name = $6 }
     /^Rss:/ {
       if (name ~ /libLLVM|\/dri\/|libgallium|libglapi|libGLX_mesa|libGLdispatch|libGL\.so/) driver += $2
       else if (name ~ /^\//) other += $2
       else own += $2
     }
     END {
       printf "  OpenGL driver:   %d MB (library pages of the renderer)\n", driver / 1024
       printf "  other libraries: %d MB\n", other / 1024
       printf "  anonymous:       %d MB (heap, stacks, textures, JIT code)\n", own / 1024
     }' "/proc/$app_pid/smaps"
echo "frames run:      $frames (drawn unless minimised)"
if [ -n "$alert" ] && [ "$(basename "$program")" != pingwick_idle_baseline ]; then
  # The measurement means nothing unless the alert stayed open all along.
  xdotool search --name '^Pingwick - Test  \(' >/dev/null 2>&1 || echo "warning: no alert window was open at the end"
fi
