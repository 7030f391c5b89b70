#!/usr/bin/env bash
# A long monkey soak under the sanitizers: random input over every scene of
# the build list, SECONDS of game time each (default 1800, about 10 minutes):
#   tools/monkey_soak.sh [SECONDS]
# Needs the sanitizer build (tools/setup.sh asan). Exits non-zero on a crash,
# a sanitizer report or live objects that keep growing.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=tools/sanitizer_env.sh
. "$here/tools/sanitizer_env.sh"
need_asan_build test_e2e
export LS_MONKEY_SECONDS=${1:-1800}
"$here/build/asan/test_e2e" --gtest_filter='MonkeySoak.*'
