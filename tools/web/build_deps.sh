#!/usr/bin/env bash
# Builds the web version's libraries (SDL2, SDL2_ttf, FreeType, Bullet,
# Recast/Detour, SQLite) with emscripten from Debian's own sources, at the
# versions the desktop build links, into a cache outside the clone keyed by
# those versions. A second run with the same versions builds nothing.
# Prints the prefix the libraries are installed to (last line of stdout).
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
jobs=${LS_JOBS:-$(nproc)}

# Packages: the compiler, its JavaScript parser, the browser the tests drive
# and the tools that fetch and unpack Debian sources.
"$here/tools/install_packages.sh" "$here/tools/web/packages.txt" --no-install-recommends >&2

# The versions come from the desktop build's -dev packages: one source each.
devs=(libsdl2-dev libsdl2-ttf-dev libfreetype-dev libbullet-dev librecast-dev libsqlite3-dev libc6-dev)
declare -A srcver
key_text="emscripten $(dpkg-query -W -f='${Version}' emscripten)"
for d in "${devs[@]}"; do
  read -r src ver < <(dpkg-query -W -f='${source:Package} ${source:Version}\n' "$d")
  srcver[$src]=$ver
  key_text+=" $src $ver"
done
# The recipe below is part of the key: a changed recipe rebuilds.
key_text+=" $(sha256sum "$0" | cut -c1-16)"
key=$(printf '%s' "$key_text" | sha256sum | cut -c1-16)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/laststanding-web
prefix=$cache/$key
# glibc's float functions are rebuilt by themselves when their recipe changes.
math_stamp="glibc ${srcver[glibc]} $(sha256sum "$here/tools/web/glibc_math.sh" | cut -c1-16)"
if [ -f "$prefix/.complete" ] && [ "$(cat "$prefix/.glibc_math" 2> /dev/null)" = "$math_stamp" ]; then
  echo "web libraries: reusing $prefix" >&2
  echo "$prefix"
  exit 0
fi

# emscripten's JavaScript optimiser loads acorn from Debian's node module.
NODE_PATH=$(dirname "$(dirname "$(dpkg -L node-acorn | grep -m1 '/acorn/package.json$')")")
export NODE_PATH

# Debian sources through a source list of our own: the system's stays as it is.
apt_dir=$cache/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial"
: > "$apt_dir/sources.list"
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] && sed -n 's/^deb \(.*debian.*\)$/deb-src \1/p' "$f" >> "$apt_dir/sources.list"
done
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  # deb822 stanzas: the Debian ones, as source entries.
  awk 'BEGIN{RS=""; FS="\n"} /debian/ {
         uris=""; suites=""; comps=""
         for (i = 1; i <= NF; i++) {
           if ($i ~ /^URIs:/) { uris = substr($i, 6) }
           if ($i ~ /^Suites:/) { suites = substr($i, 8) }
           if ($i ~ /^Components:/) { comps = substr($i, 12) }
         }
         n = split(suites, s, " ")
         for (j = 1; j <= n; j++) print "deb-src " uris " " s[j] " " comps
       }' "$f" >> "$apt_dir/sources.list"
done
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=-"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache::Archives=$apt_dir/archives"
  -o "APT::Sandbox::User=root")
src_dir=$cache/src
mkdir -p "$src_dir"
fetched=0
fetch() { # source package, version -> unpacked folder
  local pkg=$1 ver=$2 upstream
  upstream=${ver#*:}
  upstream=${upstream%-*}
  local dir="$src_dir/$pkg-$ver"
  if [ ! -f "$dir/.unpacked" ]; then
    if [ $fetched -eq 0 ]; then
      apt-get "${apt_opts[@]}" update -qq >&2
      fetched=1
    fi
    rm -rf "$dir" && mkdir -p "$dir"
    (cd "$dir" && apt-get "${apt_opts[@]}" source -qq "$pkg=$ver" > "$dir.log" 2>&1) ||
      { cat "$dir.log" >&2; exit 1; }
    touch "$dir/.unpacked"
  fi
  find "$dir" -mindepth 1 -maxdepth 1 -type d | head -1
}

build_dir=$cache/build-$key
rm -rf "$build_dir"
mkdir -p "$build_dir"
if [ ! -f "$prefix/.complete" ]; then
rm -rf "$prefix"
mkdir -p "$prefix"
cmake_common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix"
  -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS=-O2 -DCMAKE_CXX_FLAGS=-O2)
cm() { # name source-folder cmake-options...
  local name=$1 src=$2
  shift 2
  echo "web libraries: building $name" >&2
  emcmake cmake -S "$src" -B "$build_dir/$name" "${cmake_common[@]}" "$@" > "$build_dir/$name.log" 2>&1 ||
    { tail -30 "$build_dir/$name.log" >&2; exit 1; }
  cmake --build "$build_dir/$name" --parallel "$jobs" >> "$build_dir/$name.log" 2>&1 ||
    { tail -30 "$build_dir/$name.log" >&2; exit 1; }
  cmake --install "$build_dir/$name" >> "$build_dir/$name.log" 2>&1 ||
    { tail -30 "$build_dir/$name.log" >&2; exit 1; }
}

sdl=$(fetch libsdl2 "${srcver[libsdl2]}")
# The game draws with GL and plays sound through OpenAL: SDL's own renderer
# and audio, and what a page has no use for, stay out of the download.
cm sdl2 "$sdl" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF \
  -DSDL_AUDIO=OFF -DSDL_RENDER=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF \
  -DSDL_LOCALE=OFF -DSDL_MISC=OFF "-DCMAKE_C_FLAGS_RELEASE=-Os -DNDEBUG"

ft=$(fetch freetype "${srcver[freetype]}")
cm freetype "$ft" "-DCMAKE_C_FLAGS_RELEASE=-Os -DNDEBUG" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

ttf=$(fetch libsdl2-ttf "${srcver[libsdl2-ttf]}")
cm sdl2_ttf "$ttf" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2TTF_INSTALL=ON -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" \
  -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a"

bullet=$(fetch bullet "${srcver[bullet]}")
cm bullet "$bullet" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
  -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF \
  -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=ON -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF

recast=$(fetch recastnavigation "${srcver[recastnavigation]}")
cm recast "$recast" -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF \
  -DRECASTNAVIGATION_EXAMPLES=OFF

# SQLite: Debian ships the full source tree; its amalgamation is one C file
# made by a native tool (tclsh), then compiled once with emcc.
sqlite=$(fetch sqlite3 "${srcver[sqlite3]}")
echo "web libraries: building sqlite" >&2
(
  mkdir -p "$build_dir/sqlite" && cd "$build_dir/sqlite"
  [ -f sqlite3.c ] || { "$sqlite/configure" --disable-tcl > configure.log 2>&1 && make -j"$jobs" sqlite3.c > make.log 2>&1; }
  # No threads and no write-ahead log (it needs shared memory): one page, one
  # connection, and a rollback journal whose deletion marks each commit.
  emcc -Os -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL \
    -DSQLITE_DEFAULT_MEMSTATUS=0 -c sqlite3.c -o sqlite3.o
  emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o
  cp sqlite3.h sqlite3ext.h "$prefix/include/"
) || { echo "web libraries: sqlite failed (see $build_dir/sqlite)" >&2; exit 1; }

printf '%s\n' "$key_text" > "$prefix/versions.txt"
touch "$prefix/.complete"
fi

# The float functions the physics and the crowds call, as the desktop's
# glibc computes them (emscripten's libm differs in last bits, and a crowd
# amplifies one bit into another run). tools/web/glibc_math.sh says which and
# how; glibc's files are LGPL-2.1+ (the Sun-derived ones under Sun's notice).
glibc=$(fetch glibc "${srcver[glibc]}")
echo "web libraries: building glibc's float functions" >&2
"$here/tools/web/glibc_math.sh" "$glibc" "$build_dir/glibc_math" "$prefix/lib/libglibc_math.a" ||
  { echo "web libraries: glibc's float functions failed" >&2; exit 1; }
printf '%s\n' "$math_stamp" > "$prefix/.glibc_math"
rm -rf "$build_dir"
echo "web libraries: built into $prefix" >&2
echo "$prefix"
