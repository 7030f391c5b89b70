#!/usr/bin/env bash
# Cold start as whole processes under a virtual display, side by side with
# the bare program (bench/cold_start_bare.cpp: the same 540x960 window with
# a GL 3.3 core context, one cleared frame presented). Two moments of the
# game, each over the bare program's first frame:
#   first frame: its loading card presented ("render: first frame presented");
#   menu ready:  the menu's first frame presented ("render: menu ready").
# Each moment is when the line reaches this script, from the launch. Both
# programs run at a first start (Mesa's shader cache and the game's program
# cache empty, in a fresh folder) and at a second start (the caches the
# first left), pinned to two cores. Prints min/median/max over ROUNDS rounds
# (default 3) of the medians of RUNS runs each (default 15).
#   bench/cold_start.sh [BUILD_DIR]      (default build/release)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build/release}
runs=${RUNS:-15}
rounds=${ROUNDS:-3}
cores=${CORES:-12,13}
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
cmake --build "$build" --target laststanding bench_cold_start_bare >/dev/null

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
spread() { sort -g | awk '{v[NR] = $1} END {printf "%.2f / %.2f / %.2f", v[1], (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2, v[NR]}'; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# One run of "$@" with its caches under $1: microseconds from the launch to
# the first frame line ($first) and to the menu ready line ($ready).
timed() {
  local caches=$1 t0 now line
  shift
  first='' ready=''
  t0=${EPOCHREALTIME/./}
  while IFS= read -r line; do
    now=${EPOCHREALTIME/./}
    case $line in
      *"first frame presented"*) [ -n "$first" ] || first=$((now - t0)) ;;
      *"menu ready"*) ready=$((now - t0)) ;;
    esac
  done < <(MESA_SHADER_CACHE_DIR=$caches/mesa XDG_CACHE_HOME=$caches/xdg \
    taskset -c "$cores" "$@" 2>&1)
  if [ -z "$first" ]; then
    echo "error: $1 printed no first frame line" >&2
    exit 1
  fi
}

declare -A ratios
for ((round = 1; round <= rounds; ++round)); do
  declare -A took=()
  for ((i = 0; i < runs; ++i)); do
    # Fresh caches for each side; alternate, so a busy moment of the
    # machine falls on both.
    rm -rf "$work/bare" "$work/game"
    for start in 1 2; do
      timed "$work/bare" "$build/bench_cold_start_bare"
      took[bare$start]+="$first "
      # Thirty frames, so Mesa's cache writes (on a thread of its own) land
      # before the exit, as they do for a player whose first start lasts.
      timed "$work/game" "$build/laststanding" --prefs :memory: --frames 30 --verbose
      took[first$start]+="$first "
      took[ready$start]+="$ready "
    done
  done
  for start in 1 2; do
    b=$(printf '%s\n' ${took[bare$start]} | median)
    f=$(printf '%s\n' ${took[first$start]} | median)
    r=$(printf '%s\n' ${took[ready$start]} | median)
    printf 'round %d, %s start, medians of %d (ms): bare %.1f, game first frame %.1f, menu ready %.1f\n' \
      "$round" "$([ "$start" = 1 ] && echo first || echo second)" "$runs" \
      "$(awk -v v="$b" 'BEGIN {print v / 1000}')" "$(awk -v v="$f" 'BEGIN {print v / 1000}')" \
      "$(awk -v v="$r" 'BEGIN {print v / 1000}')"
    ratios[first$start]+="$(awk -v g="$f" -v b="$b" 'BEGIN {print g / b}') "
    ratios[ready$start]+="$(awk -v g="$r" -v b="$b" 'BEGIN {print g / b}') "
  done
  unset took
done
for start in 1 2; do
  if [ "$start" = 1 ]; then
    echo "first start (empty caches), over the bare first frame, min / median / max of $rounds rounds:"
  else
    echo "second start (the caches the first left), min / median / max of $rounds rounds:"
  fi
  echo "  first frame (loading card): $(printf '%s\n' ${ratios[first$start]} | spread)x (goal: at most 1.25x)"
  echo "  menu ready:                 $(printf '%s\n' ${ratios[ready$start]} | spread)x (goal: at most 1.8x)"
done
