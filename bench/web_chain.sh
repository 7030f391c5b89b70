#!/usr/bin/env bash
# The chain from the menu (one round, --autoplay win, seed 7) headless: the
# native program and the wasm build under node, side by side, best of N runs
# each. Prints both wall times, their ratio (goal: at most 2.0) and whether
# the two give the same scenes and results.
#   bench/web_chain.sh [RUNS]     (after tools/web/build.sh and tools/setup.sh release)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-3}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
args=(--headless --autoplay win --seed 7 --seconds 700 --prefs :memory:
  --script "$here/tests/web/chain_round.txt")
best() { # name command... -> best wall seconds
  local name=$1 best=""
  shift
  for _ in $(seq "$runs"); do
    local t0 t1
    t0=$(date +%s.%N)
    "$@" --trace "$out/$name.jsonl" > /dev/null 2>&1
    t1=$(date +%s.%N)
    best=$(echo "$t0 $t1 ${best:-1e9}" | awk '{d = $2 - $1; print (d < $3 ? d : $3)}')
  done
  echo "$best"
}
native=$(best native "$here/build/release/laststanding" "${args[@]}")
wasm=$(best wasm node --no-experimental-fetch "$here/build/web/obj/laststanding_node.js" "${args[@]}")
same=$(node -e "
  const { played, readTrace } = require('$here/tests/web/chain_summary');
  const a = JSON.stringify(played(readTrace('$out/native.jsonl')));
  const b = JSON.stringify(played(readTrace('$out/wasm.jsonl')));
  console.log(a === b ? 'the same scenes and results' : 'different scenes or results');")
awk -v n="$native" -v w="$wasm" -v s="$same" 'BEGIN {
  printf "native chain %.3f s, wasm chain under node %.3f s, ratio %.2f (goal <= 2.0); %s\n", n, w, w / n, s }'
