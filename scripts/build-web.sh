#!/usr/bin/env bash
# Builds the browser version into build-web/ (or $WEB_BUILD_DIR): Debian's Emscripten, the
# libraries built from Debian's own source packages, then the game. The page is build-web/site/.
#
#   scripts/build-web.sh          everything that is missing or out of date
#   scripts/build-web.sh deps     only the toolchain and the libraries
#   scripts/build-web.sh bench    also the benchmark page (see bench/web_bench.sh)
#
# Nothing is downloaded but Debian packages: the sources come from `apt-get source` through a
# private apt configuration inside the build folder (the machine's own stays untouched), and
# Emscripten's ports are never used.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${WEB_BUILD_DIR:-$root/build-web}
what=${1:-all}
jobs=$(nproc)

# --- the toolchain -------------------------------------------------------------------------------
"$root/scripts/install-deps.sh" web

mkdir -p "$out"
out=$(cd "$out" && pwd)
sysroot=$out/sysroot
# Debian's Emscripten ships a frozen, read-only library cache; a writable one of our own lets emcc
# build whatever variant it needs from the sources Debian ships with it (no download involved).
export EM_CACHE=$out/em-cache EM_FROZEN_CACHE=
# Debian's node-acorn lives where only Debian's own node looks by default.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# --- the source packages -------------------------------------------------------------------------
# The machine's own package sources, turned into source entries, in a private apt configuration.
apt_dir=$out/apt
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
    -o "Dir::State=$apt_dir/state" -o "Dir::State::Lists=$apt_dir/state/lists"
    -o "Dir::Cache=$apt_dir/cache" -o "Dir::State::status=/var/lib/dpkg/status"
    -o "Debug::NoLocking=1" -o "APT::Sandbox::User=$(id -un)")

write_apt_config() {
    mkdir -p "$apt_dir/sources.list.d" "$apt_dir/state/lists/partial" "$apt_dir/cache/archives/partial"
    : >"$apt_dir/sources.list"
    if [ -f /etc/apt/sources.list ]; then
        sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list >>"$apt_dir/sources.list"
    fi
    rm -f "$apt_dir/sources.list.d/"*
    local f
    for f in /etc/apt/sources.list.d/*.sources /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        case $f in
        *.sources) sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")" ;;
        *.list) sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >"$apt_dir/sources.list.d/$(basename "$f")" ;;
        esac
    done
}

# source package -> the folder name its unpacked tree starts with
libraries=(libsdl2 libsdl2-ttf freetype libjpeg-turbo giflib)
sources=("${libraries[@]}")
[ "$what" = bench ] && sources+=(benchmark)  # Google Benchmark, for bench/web_bench.sh
deps=$out/deps
source_dir() { find "$deps/$1" -mindepth 1 -maxdepth 1 -type d | head -n1; }

fetch_sources() {
    local need=() s
    for s in "${sources[@]}"; do
        [ -n "$(find "$deps/$s" -mindepth 1 -maxdepth 1 -type d 2>/dev/null)" ] || need+=("$s")
    done
    [ ${#need[@]} -gt 0 ] || return 0
    write_apt_config
    apt-get "${apt_opts[@]}" -qq update
    for s in "${need[@]}"; do
        rm -rf "$deps/$s"
        mkdir -p "$deps/$s"
        (cd "$deps/$s" && apt-get "${apt_opts[@]}" -qq source "$s" >/dev/null)
        [ -n "$(source_dir "$s")" ] || { echo "apt-get source $s unpacked nothing" >&2; exit 1; }
    done
}

# --- the libraries -------------------------------------------------------------------------------
cmake_lib() { # name source-dir cmake-args...
    local name=$1 src=$2
    shift 2
    emcmake cmake -S "$src" -B "$out/lib-build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$sysroot" -DCMAKE_PREFIX_PATH="$sysroot" -DCMAKE_FIND_ROOT_PATH="$sysroot" \
        -DBUILD_SHARED_LIBS=OFF "$@" >"$out/lib-build/$name.log" 2>&1 ||
        { tail -n 30 "$out/lib-build/$name.log"; exit 1; }
    cmake --build "$out/lib-build/$name" --parallel "$jobs" >>"$out/lib-build/$name.log" 2>&1 &&
        cmake --install "$out/lib-build/$name" >>"$out/lib-build/$name.log" 2>&1 ||
        { tail -n 30 "$out/lib-build/$name.log"; exit 1; }
}

build_libs() {
    local stamp=$sysroot/.built s list=""
    for s in "${libraries[@]}"; do list+="$(basename "$(source_dir "$s")") "; done
    if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$list" ]; then
        return 0
    fi
    rm -rf "$sysroot" "$out/lib-build"
    mkdir -p "$sysroot/lib" "$sysroot/include" "$out/lib-build"
    echo "building the libraries: $list"

    cmake_lib freetype "$(source_dir freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
        -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
    # CMake's type-size probe misreads wasm objects, so the sizes of wasm32 are given.
    cmake_lib libjpeg-turbo "$(source_dir libjpeg-turbo)" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
        -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF -DCMAKE_INSTALL_LIBDIR="$sysroot/lib" \
        -DCMAKE_INSTALL_INCLUDEDIR="$sysroot/include" -DHAVE_SIZE_T=1 -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=1 -DUNSIGNED_LONG=4
    # giflib has only a plain makefile: its library sources are compiled directly.
    local gif
    gif=$(source_dir giflib)
    (
        cd "$out/lib-build" && mkdir -p giflib && cd giflib
        for c in dgif_lib egif_lib gifalloc gif_err gif_font gif_hash openbsd-reallocarray quantize; do
            [ -f "$gif/$c.c" ] && emcc -O2 -c "$gif/$c.c" -o "$c.o"
        done
        emar rcs "$sysroot/lib/libgif.a" ./*.o
        cp "$gif/gif_lib.h" "$sysroot/include/"
    ) >"$out/lib-build/giflib.log" 2>&1 || { tail -n 30 "$out/lib-build/giflib.log"; exit 1; }
    cmake_lib sdl2 "$(source_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
        -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF -DSDL2_DISABLE_SDL2MAIN=ON
    cmake_lib sdl2-ttf "$(source_dir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
        -DSDL2TTF_SAMPLES=OFF
    echo "$list" >"$stamp"
}

build_benchmark() {
    local bench
    bench=$(source_dir benchmark)
    [ -f "$sysroot/lib/libbenchmark.a" ] && return 0
    cmake_lib benchmark "$bench" -DGIT_VERSION="${bench##*-}" -DBENCHMARK_ENABLE_TESTING=OFF \
        -DBENCHMARK_ENABLE_GTEST_TESTS=OFF -DBENCHMARK_ENABLE_WERROR=OFF
}

fetch_sources
build_libs
[ "$what" = bench ] && build_benchmark
[ "$what" = deps ] && exit 0

# --- the game data -------------------------------------------------------------------------------
# The game directory of the native build (generated by its tools), packed without the folders the
# game writes to: in the browser those live in the user folder.
native=${BUILD_DIR:-$root/build}
if [ ! -d "$native/game/SLI" ]; then
    if [ ! -f "$native/CMakeCache.txt" ]; then
        cmake -S "$root" -B "$native" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" >/dev/null
    fi
    cmake --build "$native" --parallel "$jobs" --target artgen_game game_maps quickhelp_game
fi
data=$out/data
stage_data() {
    local stamp=$data/packed.stamp packer=$out/tools/pack_pictures
    local source=$root/tools/webdata/pack_pictures.cpp
    if [ ! -x "$packer" ] || [ "$source" -nt "$packer" ]; then
        mkdir -p "$out/tools"
        c++ -O2 -std=c++20 -Wall -Wextra "$source" -lgif -o "$packer"
        rm -f "$stamp"
    fi
    if [ -f "$stamp" ] && [ -z "$(find "$native/game" -newer "$stamp" -print -quit)" ]; then
        return 0
    fi
    rm -rf "$data"
    mkdir -p "$data/game" "$data/fonts"
    (cd "$native/game" && find . -mindepth 1 -maxdepth 1 ! -iname SAVE ! -iname BIN -exec cp -a {} "$data/game/" \;)
    local font
    for font in LiberationSans-Regular LiberationSans-Bold LiberationMono-Regular LiberationMono-Bold; do
        cp /usr/share/fonts/truetype/liberation2/$font.ttf "$data/fonts/"
    done
    # The page downloads the data and keeps it in memory: the pictures that allow it shrink losslessly.
    "$packer" "$data/game"
    touch "$stamp"
}
stage_data

# --- the game ------------------------------------------------------------------------------------
game=$out/game
if [ ! -f "$game/CMakeCache.txt" ]; then
    emcmake cmake -S "$root" -B "$game" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_PREFIX_PATH="$sysroot" -DCMAKE_FIND_ROOT_PATH="$sysroot" \
        -DDM_BUILD_TESTS=OFF -DDM_BUILD_BENCH=OFF -DDM_BUILD_ART=OFF \
        -DDM_WEB_DATA_DIR="$data/game" -DDM_WEB_FONT_DIR="$data/fonts"
fi
targets=(dravenmark)
if [ "$what" = bench ]; then
    emcmake cmake -B "$game" -Dbenchmark_DIR="$sysroot/lib/cmake/benchmark" >/dev/null
    targets+=(dravenmark_bench)
fi
cmake --build "$game" --parallel "$jobs" --target "${targets[@]}"

# --- the site: the page, its code and data, and the help it opens in new tabs ---------------------
site=$out/site
rm -rf "$site"
mkdir -p "$site"
cp "$game/dravenmark.js" "$game/dravenmark.wasm" "$game/dravenmark.data" "$site/"
cp "$game/dravenmark.html" "$site/index.html"
cp -a "$data/game/help" "$site/help"
# Compressed copies for servers that send them to browsers asking for gzip (scripts/serve-web.sh).
for f in "$site"/dravenmark.js "$site"/dravenmark.wasm "$site"/dravenmark.data; do
    gzip -9 -k -n "$f"
done
if [ "$what" = bench ]; then
    rm -rf "$out/bench-site"
    mkdir -p "$out/bench-site"
    cp "$game"/dravenmark_bench.{js,wasm,data} "$out/bench-site/"
    cp "$game/dravenmark_bench.html" "$out/bench-site/index.html"
fi
echo "web build ready: $site"
