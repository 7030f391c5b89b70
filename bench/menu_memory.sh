#!/usr/bin/env bash
# Peak memory (the most resident at once, from GNU time) of the windowed menu
# over 60 frames, against the bare program's window (bench/cold_start_bare),
# side by side under a virtual display on two pinned cores. Prints the
# medians of RUNS runs (default 7) and their ratio.
#   bench/menu_memory.sh [BUILD_DIR]      (default build/release)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build/release}
runs=${RUNS:-7}
cores=${CORES:-12,13}
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
cmake --build "$build" --target laststanding bench_cold_start_bare >/dev/null

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Peak resident KiB of one run of "$@", its caches kept from the run before.
peak() {
  MESA_SHADER_CACHE_DIR=$work/mesa XDG_CACHE_HOME=$work/xdg \
    taskset -c "$cores" /usr/bin/time -f "%M" -o "$work/kib" "$@" >/dev/null 2>&1
  cat "$work/kib"
}
bare='' game=''
for ((i = 0; i < runs; ++i)); do
  bare+="$(peak "$build/bench_cold_start_bare") "
  game+="$(peak "$build/laststanding" --prefs :memory: --frames 60) "
done
b=$(printf '%s\n' $bare | median)
g=$(printf '%s\n' $game | median)
awk -v b="$b" -v g="$g" -v n="$runs" 'BEGIN {
  printf "peak memory, medians of %d: bare window %.1f MiB, windowed menu %.1f MiB\n", n, b / 1024, g / 1024
  printf "  ratio: %.2fx (goal: at most 1.5x)\n", g / b
}'
