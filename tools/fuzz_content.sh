#!/usr/bin/env bash
# A long run of the content fuzz tests under the sanitizers:
#   tools/fuzz_content.sh [ITERATIONS]   (default 30000 a kind, a tenth of it for nested crowds,
#   about 18 minutes)
# Needs the sanitizer build (tools/setup.sh asan). Exits non-zero on any
# escape, crash or sanitizer report.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=tools/sanitizer_env.sh
. "$here/tools/sanitizer_env.sh"
need_asan_build test_platform
export LS_FUZZ_ITERATIONS=${1:-30000}
"$here/build/asan/test_platform" --gtest_filter='ContentFuzz.*' 2>&1 | grep -v '^error: ' 
