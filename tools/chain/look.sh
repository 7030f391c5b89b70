#!/usr/bin/env bash
# The whole chain in a window under a virtual display: one screenshot per
# challenge (shots.txt), and the frame time of every scene, median and
# worst, read from the buffer swaps.
#   tools/chain/look.sh [BUILD_DIR] [OUT_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build/release}
out=${2:-/tmp/laststanding_chain_look}
mkdir -p "$out"
rm -f "$out"/*.png "$out"/prefs.sqlite3*
cc -shared -fPIC -O2 -o "$out/swap_clock.so" "$here/swap_clock.c" -ldl
sed "s#OUT/#$out/#" "$here/shots.txt" > "$out/shots.txt"
status=0
SWAP_CLOCK_FILE="$out/swaps.txt" LD_PRELOAD="$out/swap_clock.so" \
  xvfb-run -a -s "-screen 0 1280x1024x24" "$build/laststanding" --autoplay win --rounds 2 --mute \
  --prefs "$out/prefs.sqlite3" --script "$out/shots.txt" --trace "$out/trace.jsonl" ||
  status=$?
# The frame times of what was played, even when a wait of the script ran out.
python3 - "$out/trace.jsonl" "$out/swaps.txt" <<'PY'
import json, statistics, sys
swaps = [float(l) for l in open(sys.argv[2]) if l.strip()]
frames = [b - a for a, b in zip(swaps, swaps[1:])]  # frames[i]: frame i+1
starts = []
for line in open(sys.argv[1]):
    r = json.loads(line)
    if r["k"] == "scene" and r["event"] == "active":
        starts.append((r["f"], r["index"], r["name"]))
print(f"{'scene':24} {'frames':>7} {'median ms':>10} {'worst ms':>9}")
for i, (f, index, name) in enumerate(starts):
    end = starts[i + 1][0] if i + 1 < len(starts) else len(frames)
    ft = frames[f:end][1:]  # the first frame of a scene also loads it
    if ft:
        print(f"{index:2} {name:21} {len(ft):7} {statistics.median(ft)*1000:10.1f} {max(ft)*1000:9.1f}")
PY
exit $status
