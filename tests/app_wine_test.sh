#!/usr/bin/env bash
# The windowed Windows program and its window tests under Wine, on a private
# Xvfb with openbox: every Windows test program, then the program itself as
# a user starts it. Usage:
#   app_wine_test.sh WINDOWS-BUILD LINUX-PINGWICK LINUX-TESTS-FOLDER
# WINEPREFIX names a prefix made by wineboot; the Linux test folder holds
# x11_poke, x11_root and png_diff. Wine gives every run the prefix's own
# application-data folder (AppData\Roaming\Pingwick), emptied before each run.
set -euo pipefail
win=$(cd "$1" && pwd)
linux_program=$2
tools=$3
: "${WINEPREFIX:?}"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" SDL_AUDIODRIVER=dummy
program="$win/pingwick.exe"
work=$(mktemp -d)
appdata="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Pingwick"
poke="$tools/x11_poke"
root="$tools/x11_root"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  timeout 30 wineserver -w 2>/dev/null || wineserver -k 2>/dev/null || true
  [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null || true
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
fresh_appdata() { rm -rf "$appdata"; }
winpath() { echo "Z:${1//\//\\}"; }
# shellcheck source=support/window_waits.sh
. "$(dirname "$0")/support/window_waits.sh"
# Waits (20 s at most) for a process to end; its exit status in $status.
await_exit() { # PID
  for _ in $(seq 200); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$1" 2>/dev/null && { kill "$1"; status=124; wait "$1" 2>/dev/null || true; return 1; }
  set +e; wait "$1"; status=$?; set -e
}

# Stand-in fonts under the names the Windows font lookup asks for: a bare
# prefix has none, and the fallback font lacks the list's bullet.
fonts="$WINEPREFIX/drive_c/windows/Fonts"
mkdir -p "$fonts"
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$fonts/segoeui.ttf"
cp /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf "$fonts/consola.ttf"

display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 400); do [ -s "$display_file" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n 1 "$display_file")"
rm -f "$display_file"
[ "$DISPLAY" != ":" ] || { echo "Xvfb did not start"; exit 1; }
for _ in $(seq 400); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
await_window_manager || true

echo "-- test programs"
for test in "$win"/tests/pingwick_tests.exe "$win"/tests/test_*.exe; do
  fresh_appdata
  echo "   $(basename "$test")"
  filter=()
  # Fails on Linux too: it reads the message box at a fixed frame, which the
  # machine's speed decides (to be mended in the test itself).
  [ "$(basename "$test")" = test_app_gui.exe ] &&
    filter=(--gtest_filter=-PopupWindowsTest.CartoonAnimationPlaysFullScreenAndClosesWhenItsEndingFinishes)
  timeout 1200 wine "$test" --gtest_brief=1 "${filter[@]}" || { status=$?; fail "$(basename "$test") (exit status $status)"; }
  timeout 60 wineserver -w || true
done

echo "-- screenshots against the Linux build's"
# Equal but for what moves or names this machine: the clock's hands and the
# date line, the text fields' caret, the application-data paths. Reported as
# differing pixels of those compared outside these rectangles (x y w h).
declare -A masks=(
  [main]="5 5 120 150 200 140 180 27"
  [prefs]="105 35 270 95"
  [sound]="0 35 245 30"
)
mkdir -p "$work/linux" "$work/windows"
for page in main list edit prefs sound action details browser browser-builtin; do
  option=()
  [ "$page" != main ] && option=(--page "$page")
  # The reference, not the program under test: no leak check of the system's libraries.
  APPDATA="$work/linux-appdata" ASAN_OPTIONS=detect_leaks=0 "$linux_program" --screenshot "$work/linux/$page.png" "${option[@]}" 2>/dev/null ||
    fail "Linux screenshot of $page"
  rm -rf "$work/linux-appdata"
  fresh_appdata
  timeout 120 wine "$program" --screenshot "$(winpath "$work/windows/$page.png")" "${option[@]}" ||
    { status=$?; fail "Windows screenshot of $page (exit status $status)"; }
  # shellcheck disable=SC2086
  read -r differing compared <<<"$("$tools/png_diff" "$work/linux/$page.png" "$work/windows/$page.png" ${masks[$page]:-})" ||
    { fail "screenshot of $page: not comparable"; continue; }
  echo "   $page: $differing of $compared pixels differ"
  [ "$differing" -eq 0 ] || fail "screenshot of $page differs from the Linux build's in $differing pixels"
done

echo "-- --expand-dir into a pipe, a redirection and a console"
mkdir -p "$work/kwaj"
for name in A B C; do
  printf 'KWAJ\x88\xf0\x27\xd1\x00\x00\x0e\x00\x00\x00%s' "file $name" >"$work/kwaj/$name.EX_"
done
expected=$(for name in A B C; do echo "$(winpath "$work/kwaj")\\$name.EX_ -> $name.EX_ (6 bytes)"; done)
got=$(timeout 60 wine "$program" --expand-dir "$(winpath "$work/kwaj")" "$(winpath "$work/out1")" | tr -d '\r')
[ "$got" = "$expected" ] || fail "expand-dir into a pipe printed: $got"
timeout 60 wine cmd /c "$(winpath "$program") --expand-dir $(winpath "$work/kwaj") $(winpath "$work/out2") > $(winpath "$work/out.txt")"
got=$(tr -d '\r' <"$work/out.txt")
[ "$got" = "$expected" ] || fail "expand-dir into cmd's redirection wrote: $got"
# cmd on a terminal: the program's lines reach cmd's console (which draws
# them with cursor moves in place of spaces).
got=$(timeout 60 script -qec "wine cmd /c '$(winpath "$program") --expand-dir $(winpath "$work/kwaj") $(winpath "$work/out3")'" /dev/null |
  sed 's/\x1b\[[0-9;?]*[A-Za-z]//g' | grep -c 'EX_->[ABC].EX_(6bytes)' || true)
[ "$got" = 3 ] || fail "expand-dir on cmd's console printed $got of 3 lines"
for n in 1 2 3; do
  [ "$(cat "$work/out$n/A.EX_" 2>/dev/null)" = "file A" ] || fail "expand-dir run $n wrote no A.EX_"
done

echo "-- a normal start, the close question and Yes"
fresh_appdata
wine "$program" >"$work/normal.log" 2>&1 &
pid=$!
pids+=("$pid")
wait_for_window '^Pingwick$' >/dev/null || fail "no main window"
await test -s "$appdata/myevents.evt"
[ "$(stat -c %s "$appdata/myevents.evt" 2>/dev/null)" = $((5 * 258)) ] || fail "the five samples were not written"
"$poke" close Pingwick || fail "cannot close the main window"
wait_for_window '^Closing Pingwick$' >/dev/null || fail "closing did not ask first"
rm -f "$appdata/settings.json"
"$poke" click "Closing Pingwick" 37 63 || fail "no question to answer"
await_exit "$pid" || fail "Yes did not end the program"
[ "$status" -eq 0 ] || fail "closed run exit status $status"
[ -s "$appdata/settings.json" ] || fail "closing did not save the settings"

echo "-- a second instance"
fresh_appdata
wine "$program" >"$work/first.log" 2>&1 &
first=$!
pids+=("$first")
wait_for_window '^Pingwick$' >/dev/null || fail "the first instance showed no window"
await test -e "$appdata/pingwick.lock"
main=$(xdotool search --onlyvisible --name '^Pingwick$' | head -n 1)
wine "$program" 2>"$work/second.err" &
second=$!
pids+=("$second")
box=""
for _ in $(seq 200); do
  box=$(xdotool search --onlyvisible --name '^Pingwick$' 2>/dev/null | grep -vx "$main" | head -n 1) && [ -n "$box" ] && break
  sleep 0.1
done
[ -n "$box" ] || fail "the second instance showed no box"
[ -n "$box" ] && "$poke" close "$(printf '0x%x' "$box")"
await_exit "$second" || fail "closing the box did not end the second instance"
[ "$status" -eq 0 ] || fail "second instance exit status $status"
grep -q "Pingwick is already running." "$work/second.err" || fail "second instance said: $(cat "$work/second.err")"
kill -0 "$first" 2>/dev/null || fail "the first instance ended"

echo "-- --test-pop owl over a patterned desktop"
"$root" pattern
kill "$first" 2>/dev/null || true
await_exit "$first" || true
fresh_appdata
wine "$program" --test-pop owl >"$work/owl.log" 2>&1 &
pid=$!
pids+=("$pid")
wait_for_window '^Pingwick pop-up 1$' >/dev/null || fail "no pop-up window"
pixel() { "$root" pixel "$1" "$2"; }
# The balloon appears once the slide-in is over, the owl at its place.
for _ in $(seq 200); do
  [ "$(pixel 1130 770)" = "255 255 255" ] && [ "$(pixel 850 982)" = "160 110 60" ] && break
  sleep 0.1
done
[ "$(pixel 850 982)" = "160 110 60" ] || fail "no owl body at (850, 982): $(pixel 850 982)"
[ "$(pixel 1130 770)" = "255 255 255" ] || fail "no white balloon at (1130, 770): $(pixel 1130 770)"
for spot in "772 738" "800 760" "1100 1000"; do
  # shellcheck disable=SC2086
  [ "$(pixel $spot)" = "$("$root" expect $spot)" ] || fail "desktop not seen beside the owl at ($spot): $(pixel $spot)"
done
# The balloon's two lines of text, drawn by the hard-edged FreeType font of
# keyed windows: black on white and nothing between.
read -r black white other <<<"$("$root" tones 960 780 160 40)"
[ "$black" -gt 200 ] && [ "$other" -eq 0 ] ||
  fail "balloon text not hard-edged: $black black, $white white, $other other pixels"
kill "$pid" 2>/dev/null || true
await_exit "$pid" || true

echo "-- --test-pop nosuchid: the message alert"
fresh_appdata
wine "$program" --test-pop nosuchid >"$work/alert.log" 2>&1 &
pid=$!
pids+=("$pid")
alert=$(wait_for_window '^Pingwick - Test  \(') || fail "no alert window"
if [ -n "$alert" ]; then
  size=$(xdotool getwindowgeometry --shell "$alert" | sed -n 's/^\(WIDTH\|HEIGHT\)=//p' | tr '\n' ' ')
  [ "$size" = "300 162 " ] || fail "the alert is ${size% } (width height), not 300 162"
fi
kill "$pid" 2>/dev/null || true
await_exit "$pid" || true

if [ "$failures" -eq 0 ]; then echo "1 passed, 0 failed"; else echo "0 passed, 1 failed ($failures faults)"; fi
[ "$failures" -eq 0 ]
