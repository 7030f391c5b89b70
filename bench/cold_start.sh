#!/usr/bin/env bash
# Cold start as whole processes under a virtual display: the game from its
# start to the first menu frame presented (it runs that one frame and
# exits), against the bare program that opens the same 540x960 window with
# a GL 3.3 core context, clears and presents one frame. Both are measured at
# a first start (the GL driver's shader cache empty) and at a second start
# (the cache the first one left). Prints the medians of RUNS runs (default
# 15), their ratios, and the game's own count of milliseconds to its first
# presented frame.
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

declare -A took
own1=() own2=()
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# One run of "$@" with the shader cache in $cache; its milliseconds in $ms.
timed() {
  local cache=$1
  shift
  local t0 t1
  t0=$(now_ms)
  MESA_SHADER_CACHE_DIR=$cache "$@" >"$work/log" 2>&1
  t1=$(now_ms)
  ms=$(awk -v a="$t0" -v b="$t1" 'BEGIN {print b - a}')
}
for ((i = 0; i < runs; ++i)); do
  # Fresh caches for each side; alternate, so a busy moment of the machine
  # falls on both.
  rm -rf "$work/bare" "$work/game"
  for start in 1 2; do
    timed "$work/bare" "$build/bench_cold_start_bare"
    took[bare$start]+="$ms "
    timed "$work/game" "$build/laststanding" --prefs :memory: --frames 1
    took[game$start]+="$ms "
    own=$(sed -n 's/.*first frame presented \([0-9]*\) ms.*/\1/p' "$work/log")
    if [ "$start" = 1 ]; then own1+=("$own"); else own2+=("$own"); fi
  done
done
for start in 1 2; do
  b=$(printf '%s\n' ${took[bare$start]} | median)
  g=$(printf '%s\n' ${took[game$start]} | median)
  if [ "$start" = 1 ]; then
    o=$(printf '%s\n' "${own1[@]}" | median)
    echo "first start (empty shader cache), medians of $runs:"
  else
    o=$(printf '%s\n' "${own2[@]}" | median)
    echo "second start (the cache the first left), medians of $runs:"
  fi
  echo "  bare window, one frame:    $b ms"
  echo "  game to the menu drawn:    $g ms (whole process; first frame $o ms by its own clock)"
  awk -v g="$g" -v b="$b" 'BEGIN {printf "  ratio:                     %.2fx (goal: menu ready at most 1.8x)\n", g / b}'
done
