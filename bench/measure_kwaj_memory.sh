#!/usr/bin/env bash
# Peak memory of `pingwick --expand-dir` on one LZ-compressed KWAJ file, with
# its header's expanded length honest and with the same file claiming
# 0xFFFFFFF0 bytes. Printed per case: the file's size, both peaks (maximum
# resident set size, from GNU time) and lying over honest. The two outputs
# are checked to be the same bytes. Inputs: bench/kwaj_inputs.h, expanding
# to MB megabytes.
#
# Usage: bench/measure_kwaj_memory.sh [BUILD_FOLDER] [MB]
# Default: build-rel, 48 MB. Needs /usr/bin/time (Debian package time).
# Build first:
#   cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release &&
#   ninja -C build-rel pingwick pingwick_kwaj_inputs
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-rel}"
megabytes="${2:-48}"
for program in "$build/pingwick" "$build/bench/pingwick_kwaj_inputs" /usr/bin/time; do
  [ -x "$program" ] || { echo "no program at $program"; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/pingwick_kwaj_inputs" "$work/in" "$megabytes"

# Peak resident set size of one expansion, in MB.
peak_mb() {
  local folder=$1 out=$2
  rm -rf "$out"
  mkdir -p "$out"
  /usr/bin/time -f '%M' -o "$work/rss" "$build/pingwick" --expand-dir "$folder" "$out" >/dev/null
  awk '{ printf "%.1f\n", $1 / 1024 }' "$work/rss"
}

printf '%-20s %8s %10s %10s %8s\n' "case" "file MB" "honest MB" "lying MB" "ratio"
for name in m2_text m2_mixed m3_text_fixed m3_text_huffman m3_mixed_fixed m3_mixed_huffman; do
  honest="$work/in/$name"
  lying="$work/lying/$name"
  file="$name.kwj"
  mkdir -p "$lying"
  cp "$honest/$file" "$lying/$file"
  # The expanded length sits right after the fixed header (flag 0x01 first).
  printf '\xf0\xff\xff\xff' | dd of="$lying/$file" bs=1 seek=14 conv=notrunc status=none
  size=$(stat -c %s "$honest/$file" | awk '{ printf "%.1f", $1 / 1048576 }')
  honest_mb=$(peak_mb "$honest" "$work/out-honest")
  lying_mb=$(peak_mb "$lying" "$work/out-lying")
  cmp -s "$work/out-honest/$file" "$work/out-lying/$file" || { echo "$name: the two outputs differ"; exit 1; }
  printf '%-20s %8s %10s %10s %7.2fx\n' "$name" "$size" "$honest_mb" "$lying_mb" \
    "$(echo "$lying_mb $honest_mb" | awk '{ print $1 / $2 }')"
done
