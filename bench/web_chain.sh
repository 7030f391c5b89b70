#!/usr/bin/env bash
# The chain from the menu (one round, --autoplay win, seed 7) headless: the
# native program and the wasm build under node, side by side, N runs each
# taken in turns. Prints min/median/max wall times of each, the ratio of
# the medians (goal: at most 2.0) and whether the two give the same scenes
# and results.
#   bench/web_chain.sh [RUNS]     (after tools/web/build.sh and tools/setup.sh release)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-3}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
args=(--headless --autoplay win --seed 7 --seconds 700 --prefs :memory:
  --script "$here/tests/web/chain_round.txt")
timed() { # name command... -> appends the wall seconds to $out/name.times
  local name=$1 t0 t1
  shift
  t0=$(date +%s.%N)
  "$@" --trace "$out/$name.jsonl" > /dev/null 2>&1
  t1=$(date +%s.%N)
  echo "$t0 $t1" | awk '{print $2 - $1}' >> "$out/$name.times"
}
# Node before 20 (Debian 12's own) runs the wasm's tail calls only when asked.
flags=(--no-experimental-fetch)
[ "$(node -p 'process.versions.node.split(".")[0]')" -ge 20 ] || flags+=(--experimental-wasm-return_call)
for _ in $(seq "$runs"); do
  timed native "$here/build/release/laststanding" "${args[@]}"
  timed wasm node "${flags[@]}" "$here/build/web/obj/laststanding_node.js" "${args[@]}"
done
stats() { sort -g "$out/$1.times" | awk '{v[NR] = $1} END {
  m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
  printf "%.3f %.3f %.3f", v[1], m, v[NR] }'; }
same=$(node -e "
  const { played, readTrace } = require('$here/tests/web/chain_summary');
  const a = JSON.stringify(played(readTrace('$out/native.jsonl')));
  const b = JSON.stringify(played(readTrace('$out/wasm.jsonl')));
  console.log(a === b ? 'the same scenes and results' : 'different scenes or results');")
read -r nmin nmed nmax <<< "$(stats native)"
read -r wmin wmed wmax <<< "$(stats wasm)"
awk -v a="$nmin" -v b="$nmed" -v c="$nmax" -v d="$wmin" -v e="$wmed" -v f="$wmax" -v s="$same" -v n="$runs" 'BEGIN {
  printf "native chain %.3f / %.3f / %.3f s (min/median/max of %d)\n", a, b, c, n
  printf "wasm chain under node %.3f / %.3f / %.3f s\n", d, e, f
  printf "ratio of medians %.2f (min %.2f, max %.2f; goal <= 2.0); %s\n", e / b, d / a, f / c, s }'
