#!/usr/bin/env bash
# Installs the Debian packages the game needs (only those missing) and builds
# one configuration, all of it or only the targets named:
#   tools/setup.sh release|asan [TARGET...]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
config=${1:-release}
targets=("${@:2}")

"$here/tools/install_packages.sh" "$here/tools/packages.txt"

# Line tables only (-g1): enough for stack traces and sanitizer reports, and a
# quarter less compile time than full debug information.
case "$config" in
  release) flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG") ;;
  asan) flags=(-DCMAKE_BUILD_TYPE=Debug -DLS_SANITIZE=ON "-DCMAKE_CXX_FLAGS_DEBUG=-g1") ;;
  *) echo "usage: tools/setup.sh release|asan [TARGET...]" >&2; exit 2 ;;
esac
build="$here/build/$config"
cmake -S "$here" -B "$build" -G Ninja "${flags[@]}" >/dev/null
if [ ${#targets[@]} -gt 0 ]; then
  cmake --build "$build" --parallel "$(nproc)" --target "${targets[@]}"
else
  cmake --build "$build" --parallel "$(nproc)"
fi
