#!/usr/bin/env bash
# A long run of the content fuzz tests under the sanitizers:
#   tools/fuzz_content.sh [ITERATIONS]   (default 200000, about 10 minutes)
# Needs the sanitizer build (tools/setup.sh asan). Exits non-zero on any
# escape, crash or sanitizer report.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
export LS_FUZZ_ITERATIONS=${1:-200000}
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:suppressions=$here/tools/asan.supp"
export LSAN_OPTIONS="suppressions=$here/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LASTSTANDING_ASSETS="$here/assets"
"$here/build/asan/test_platform" --gtest_filter='ContentFuzz.*' 2>&1 | grep -v '^error: ' 
