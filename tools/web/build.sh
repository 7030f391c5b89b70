#!/usr/bin/env bash
# Builds the web version into build/web/: index.html, page.js, page.css,
# laststanding.js, .wasm and .data (the packed assets), ready for any static
# host. Also builds build/web/obj/laststanding_node.js (the game headless
# under node). Installs what it needs first (tools/web/build_deps.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
prefix=$("$here/tools/web/build_deps.sh" | tail -1)
NODE_PATH=$(dirname "$(dirname "$(dpkg -L node-acorn | grep -m1 '/acorn/package.json$')")")
export NODE_PATH
out=$here/build/web
obj=$out/obj
mkdir -p "$obj"

# The sound bank is generated into the build folder (never into the
# sources): by the desktop build's tool when there is one, else by a native
# build of that one file. The page packs it beside the assets.
if ! ls "$obj"/generated/sounds/*.wav > /dev/null 2>&1; then
  gen=$here/build/release/tools/sound_gen
  if [ ! -x "$gen" ]; then
    gen=$obj/sound_gen
    g++ -O2 -std=c++20 "$here/tools/sound_gen.cpp" -o "$gen"
  fi
  "$gen" "$obj/generated/sounds"
fi

if [ ! -f "$obj/build.ninja" ] || ! grep -q "LS_WEB_PREFIX:UNINITIALIZED=$prefix$\|LS_WEB_PREFIX:PATH=$prefix$" "$obj/CMakeCache.txt"; then
  emcmake cmake -S "$here" -B "$obj" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DLS_WEB_PREFIX="$prefix" -DLS_WEB_SITE_DIR="$out" > "$obj/configure.log" 2>&1 ||
    { tail -20 "$obj/configure.log" >&2; exit 1; }
fi
cmake --build "$obj" --parallel "${LS_JOBS:-$(nproc)}" ${1:+--target "$@"}
