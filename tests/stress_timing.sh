#!/usr/bin/env bash
# Runs the window and window-manager tests several times in a row in two ways:
# on all cores, then squeezed onto two cores beside busy loops of its own.
# For changes to timing code; ./test.sh does not run it. Every run must pass.
# Usage: tests/stress_timing.sh [BUILD-FOLDER] [RUNS]   (defaults: build-test, 5)
# JOBS sets ctest's parallel jobs (8), HOGS the busy loops beside the squeeze (2).
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-test}
runs=${2:-5}
jobs=${JOBS:-8}
hog_count=${HOGS:-2}
[ -f "$build/CTestTestfile.cmake" ] || { echo "no test build in $build (build it first)"; exit 2; }
command -v taskset >/dev/null || { echo "needs taskset (util-linux)"; exit 2; }
# The test programs with a window (unit_gui, unit_wm) and the program's own shell tests.
pattern='_gui$|_wm$|^app_(program|session|dialogs|dialogs_wm|keyboard_wm|popups|popup_frames_with_.*)$'
log_dir=$(mktemp -d)
hogs=()
stop_hogs() {
  for pid in "${hogs[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${hogs[@]}"; do wait "$pid" 2>/dev/null || true; done
  hogs=()
}
trap stop_hogs EXIT
export SDL_AUDIODRIVER=dummy ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}

failures=0
summary=()
run_once() { # MODE N [taskset prefix...]
  local mode=$1 n=$2
  shift 2
  local log="$log_dir/$mode-$n.log" start=$SECONDS status=0
  (cd "$build" && "$@" ctest -R "$pattern" --output-on-failure -j "$jobs") >"$log" 2>&1 || status=$?
  local took=$((SECONDS - start))
  local tests
  tests=$(grep -o '[0-9]*% tests passed, [0-9]* tests failed out of [0-9]*' "$log" || echo "no summary")
  if [ "$status" -eq 0 ]; then
    summary+=("$mode run $n: passed in ${took} s ($tests)")
  else
    failures=$((failures + 1))
    summary+=("$mode run $n: FAILED in ${took} s ($tests), log $log")
    grep -E '^\s*[0-9]+ - |\[  FAILED  \]|FAIL:' "$log" | sort -u | sed 's/^/    /'
  fi
  echo "${summary[-1]}"
}

for n in $(seq "$runs"); do run_once all-cores "$n"; done

for _ in $(seq "$hog_count"); do
  taskset -c 0,1 bash -c 'while :; do :; done' &
  hogs+=($!)
done
for n in $(seq "$runs"); do run_once two-cores "$n" taskset -c 0,1; done
stop_hogs

echo "== $runs runs each way, ctest -j $jobs, $hog_count busy loops on cores 0 and 1 in the squeeze"
printf '%s\n' "${summary[@]}"
if [ "$failures" -eq 0 ]; then
  rm -rf "$log_dir"
  echo "All runs passed."
else
  echo "$failures run(s) failed; logs in $log_dir"
  exit 1
fi
