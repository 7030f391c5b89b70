#!/usr/bin/env bash
# Cold start as whole processes under a virtual display: the game from its
# start to the first menu frame presented (it runs that one frame and
# exits), against the bare program that opens the same 540x960 window with
# a GL 3.3 core context, clears and presents one frame. Prints the medians
# of RUNS runs (default 15) and their ratio, and the game's own count of
# milliseconds to its first presented frame.
#   bench/cold_start.sh [BUILD_DIR]      (default build/release)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build/release}
runs=${RUNS:-15}
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
cmake --build "$build" --target laststanding bench_cold_start_bare >/dev/null

now_ms() { date +%s%N | awk '{printf "%.1f", $1 / 1e6}'; }
median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

game=() bare=() own=()
log=$(mktemp)
trap 'rm -f "$log"' EXIT
for ((i = 0; i < runs; ++i)); do
  # Alternate, so a busy moment of the machine falls on both.
  t0=$(now_ms)
  "$build/bench_cold_start_bare"
  t1=$(now_ms)
  "$build/laststanding" --prefs :memory: --frames 1 >"$log" 2>&1
  t2=$(now_ms)
  bare+=("$(awk -v a="$t0" -v b="$t1" 'BEGIN {print b - a}')")
  game+=("$(awk -v a="$t1" -v b="$t2" 'BEGIN {print b - a}')")
  own+=("$(sed -n 's/.*first frame presented \([0-9]*\) ms.*/\1/p' "$log")")
done
b=$(printf '%s\n' "${bare[@]}" | median)
g=$(printf '%s\n' "${game[@]}" | median)
o=$(printf '%s\n' "${own[@]}" | median)
echo "bare window, one frame:      $b ms (median of $runs)"
echo "game to first menu frame:    $g ms (whole process; $o ms by its own clock)"
awk -v g="$g" -v b="$b" 'BEGIN {printf "ratio:                       %.2fx (goal: 1.8x)\n", g / b}'
