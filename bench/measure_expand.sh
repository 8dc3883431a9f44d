#!/usr/bin/env bash
# The batch expander as a user would time it: `pingwick --expand-dir` on a
# folder that holds one KWAJ file, beside bench/mspack_expand.c (libmspack's
# decoder, reading the file whole and writing its output in one call, as
# pingwick does) on the same file. Each case runs RUNS
# times as a pair, in alternating order; printed are the medians of the whole
# process's wall time, and libmspack's median over ours (above 1: we are
# faster). Both outputs are checked against each other and against the
# expected bytes once per case. Inputs: bench/kwaj_inputs.h, expanding to MB
# megabytes.
#
# Usage: bench/measure_expand.sh [BUILD_FOLDER] [RUNS] [MB]
# Default: build-rel, 31 runs, 8 MB. Build first:
#   cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release &&
#   ninja -C build-rel pingwick pingwick_kwaj_inputs pingwick_mspack_expand
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-rel}"
runs="${2:-31}"
megabytes="${3:-8}"
for program in "$build/pingwick" "$build/bench/pingwick_kwaj_inputs" "$build/bench/pingwick_mspack_expand"; do
  [ -x "$program" ] || { echo "no program at $program (build it in Release first)"; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/pingwick_kwaj_inputs" "$work/in" "$megabytes"
mkdir -p "$work/ours" "$work/theirs"

# Milliseconds of one command's wall time, from bash's own clock (no fork).
time_ms() {
  local start=$EPOCHREALTIME
  "$@" >/dev/null
  local end=$EPOCHREALTIME
  echo "$start $end" | awk '{ printf "%.3f\n", ($2 - $1) * 1000 }'
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

printf '%-20s %12s %12s %10s\n' "case" "pingwick ms" "libmspack ms" "ratio"
for folder in "$work"/in/*/; do
  name=$(basename "$folder")
  file="$name.kwj"
  : >"$work/ours.times"
  : >"$work/theirs.times"
  for ((run = 0; run < runs; run++)); do
    rm -f "$work/ours/$file" "$work/theirs/$file"
    if ((run % 2 == 0)); then
      time_ms "$build/pingwick" --expand-dir "$folder" "$work/ours" >>"$work/ours.times"
      time_ms "$build/bench/pingwick_mspack_expand" "$folder/$file" "$work/theirs/$file" >>"$work/theirs.times"
    else
      time_ms "$build/bench/pingwick_mspack_expand" "$folder/$file" "$work/theirs/$file" >>"$work/theirs.times"
      time_ms "$build/pingwick" --expand-dir "$folder" "$work/ours" >>"$work/ours.times"
    fi
  done
  cmp -s "$work/ours/$file" "$work/theirs/$file" || { echo "$name: the two outputs differ"; exit 1; }
  if [ -f "$work/in/$name.expected" ]; then
    cmp -s "$work/ours/$file" "$work/in/$name.expected" || { echo "$name: not the expected bytes"; exit 1; }
  fi
  ours=$(median <"$work/ours.times")
  theirs=$(median <"$work/theirs.times")
  printf '%-20s %12s %12s %9.2fx\n' "$name" "$ours" "$theirs" "$(echo "$theirs $ours" | awk '{ print $1 / $2 }')"
done
