#!/usr/bin/env bash
# Installs the Debian packages the game needs (only those missing) and builds
# one configuration: tools/setup.sh release|asan
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
config=${1:-release}

"$here/tools/install_packages.sh" "$here/tools/packages.txt"

# Line tables only (-g1): enough for stack traces and sanitizer reports, and a
# quarter less compile time than full debug information.
case "$config" in
  release) flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG") ;;
  asan) flags=(-DCMAKE_BUILD_TYPE=Debug -DLS_SANITIZE=ON "-DCMAKE_CXX_FLAGS_DEBUG=-g1") ;;
  *) echo "usage: tools/setup.sh release|asan" >&2; exit 2 ;;
esac
build="$here/build/$config"
cmake -S "$here" -B "$build" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
