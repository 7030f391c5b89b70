# Sourced by the long sanitizer runs: the options the suite runs with, and
# the asset folder. Expects $here to be the project folder.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:suppressions=$here/tools/asan.supp"
export LSAN_OPTIONS="suppressions=$here/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LASTSTANDING_ASSETS="$here/assets"

# Stops with how to make the sanitizer build when its PROGRAM is missing.
need_asan_build() {
  if [ ! -x "$here/build/asan/$1" ]; then
    echo "error: build/asan/$1 is missing: make the sanitizer build first with tools/setup.sh asan" >&2
    exit 2
  fi
}
