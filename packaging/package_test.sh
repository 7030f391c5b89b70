#!/usr/bin/env bash
# Builds the .deb, checks its control fields and lintian, unpacks it into a
# scratch root that nothing may change, and plays from there: the bots
# through the chain's first challenge, then --check-scenes, from a folder
# that is neither the sources nor the build.
#   packaging/package_test.sh BUILD_DIR SOURCE_DIR VERSION
#
# Read-only for real, root included: the game runs in a mount namespace of
# its own where the unpacked root is a read-only bind mount and the sources
# and the build folder are hidden under empty file systems, so it can reach
# nothing but the package. Where no namespace may be made, it runs as user
# nobody over a root without write bits (the sources stay visible then: the
# output says so). Either way the root's files are listed with their hashes
# before and after, and must match.
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
version=$3

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

scratch=$(mktemp -d /tmp/ls_package.XXXXXX)
trap 'chmod -R u+w "$scratch" 2>/dev/null; rm -rf "$scratch"' EXIT
chmod 755 "$scratch"
case "$scratch/" in "$source"/* | "$build"/*) fail "the scratch folder $scratch is inside the sources" ;; esac

# The package.
cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log"; fail "cpack did not make the package"; }
deb=$(echo "$scratch"/out/laststanding_"$version"_*.deb)
[ -f "$deb" ] || fail "no laststanding_${version}_*.deb in $scratch/out"
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = laststanding ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), the project's is $version"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
depends=$(field Depends)
echo "depends: $depends"
for lib in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libepoxy0 libopenal1 libsqlite3-0 fonts-dejavu-core; do
    grep -q "\b$lib\b" <<<"$depends" || fail "Depends lacks $lib"
done
! grep -q -- "-dev\b" <<<"$depends" || fail "Depends names a -dev package"
[ "$(field Description | wc -l)" -ge 3 ] || fail "no long description"

command -v lintian >/dev/null || fail "lintian is not installed (tools/packages.txt)"
lintian --fail-on error "$deb" >"$scratch/lintian.log" 2>&1 ||
    { cat "$scratch/lintian.log"; fail "lintian found errors"; }
grep -E '^[EW]: ' "$scratch/lintian.log" || echo "lintian: no errors, no warnings"

# The unpacked root, its files listed, then made read-only.
root=$scratch/root
dpkg-deb -x "$deb" "$root"
game=$root/usr/games/laststanding
[ -x "$game" ] || fail "no usr/games/laststanding in the package"
for size in 48 128 256; do
    icon=$root/usr/share/icons/hicolor/${size}x$size/apps/laststanding.png
    file "$icon" | grep -q "PNG image data, $size x $size, 8-bit/color RGBA" ||
        fail "icon ${size}x$size: $(file "$icon")"
done
[ -f "$root/usr/share/applications/laststanding.desktop" ] || fail "no desktop entry"
zcat "$root/usr/share/man/man6/laststanding.6.gz" | grep -qF 'check\-scenes' ||
    fail "the manual page lacks the options"
manifest() { (cd "$root" && find . -printf '%p %y %s %m %T@\n' | sort && find . -type f -exec sha256sum {} + | sort); }
chmod -R a-w "$root"
manifest >"$scratch/before.txt"

home=$scratch/home
work=$scratch/work
mkdir -p "$home" "$work"
printf 'until active /Canvas/WinPanel 120\nquit\n' >"$work/first.txt"
mkdir -p "$scratch/other/scenes"
echo '{"scenes": ["missing.json"]}' >"$scratch/other/scenes/build.json"

how=""
if unshare -m --propagation private true 2>/dev/null &&
    unshare -m --propagation private sh -c "mount --bind -o ro '$root' '$root'" 2>/dev/null; then
    how="a read-only bind mount, the sources and the build hidden"
    confine=(unshare -m --propagation private sh -c '
        root=$1 source=$2 build=$3; shift 3
        mount --bind -o ro "$root" "$root" &&
        mount -t tmpfs -o ro none "$source" &&
        { [ ! -d "$build/CMakeFiles" ] || mount -t tmpfs -o ro none "$build"; } &&
        exec "$@"' confine "$root" "$source" "$build")
elif [ "$(id -u)" -eq 0 ]; then
    how="user nobody over a root without write bits (sources visible)"
    chown -R nobody "$home" "$work"
    confine=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
else
    how="a root without write bits (sources visible)"
    confine=()
fi
echo "read-only by: $how"

# Nothing of the caller's environment: no asset folder given, the XDG
# folders in the scratch home.
play() {
    (cd "$work" && env -i PATH=/usr/bin:/bin HOME="$home" XDG_DATA_HOME="$home/data" \
        XDG_CONFIG_HOME="$home/config" ${confine[@]+"${confine[@]}"} "$game" "$@")
}

status=0
play --headless --autoplay win --seconds 200 --script first.txt --trace trace.jsonl \
    >"$scratch/play.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || { cat "$scratch/play.log"; fail "the bot run ended with status $status"; }
grep -q '"k":"scene","name":"redlight"' "$work/trace.jsonl" ||
    fail "the chain did not reach its first challenge"
grep -q '"path":"/Canvas/WinPanel","t":[0-9.]*,"value":true' "$work/trace.jsonl" ||
    fail "the bots did not win the first challenge"
! grep -E 'error|not found' "$scratch/play.log" || fail "the run reported problems"
[ -s "$home/data/laststanding/prefs.sqlite3" ] || fail "no preferences under XDG_DATA_HOME"
echo "played: the chain's first challenge won, preferences in XDG_DATA_HOME"

out=$(play --check-scenes 2>&1) || { echo "$out"; fail "--check-scenes failed"; }
grep -q " 0 problems" <<<"$out" || fail "--check-scenes: $out"
echo "check-scenes: $out"
# --assets still overrides the installed folder.
if out=$(play --check-scenes --assets "$scratch/other" 2>&1); then
    fail "--assets was not used: $out"
fi
grep -q "missing.json does not exist" <<<"$out" || fail "--assets: $out"

manifest >"$scratch/after.txt"
diff "$scratch/before.txt" "$scratch/after.txt" >&2 || fail "the unpacked root changed"
extra=$(cd "$home" && find . -mindepth 1 -not -path './data' -not -path './data/laststanding*')
[ -z "$extra" ] || fail "the game wrote outside its XDG data folder: $extra"
echo "the unpacked root is unchanged"
