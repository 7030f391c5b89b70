#!/usr/bin/env bash
# Builds the .deb of a configured build (tools/package.sh BUILD_DIR) and
# prints its path.
set -euo pipefail
build=${1:?usage: tools/package.sh BUILD_DIR}
cmake --build "$build" --target laststanding sound_bank package_files >&2
cpack --config "$build/CPackConfig.cmake" -B "$build/package" >&2
deb=$(ls -t "$build"/package/laststanding_*.deb | head -n 1)
echo "package: $deb"
