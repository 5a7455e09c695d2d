#!/usr/bin/env bash
# Builds the converter for the browser with Debian's emscripten: tools/build-browser.sh
# Leaves in build-browser/:
#   node/Tessvik       the converter's command line under node, on the machine's real files (the
#                      browser leg of the tests runs the end-to-end tests against it)
#   tessvik-wasm.js    the converter as a library for a page: files in memory, no command line
#   fonts/             the rare-kanji font files a page hands to it (node/fonts/ for the other)
# both single files with the wasm inside. Installs what it needs from tools/packages/browser.txt.
# expat, zlib and minizip are compiled for wasm from Debian's source packages, fetched through an
# apt configuration of the build folder's own (tools/debian-sources.sh); the sources and the
# static libraries are kept in build-browser/deps, so later runs need no network and are quick.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$root/build-browser"
deps="$out/deps"
prefix="$deps/prefix"
toolchain="$root/cmake/emscripten-wasm.cmake"
log="$out/build.log"
jobs="${TESSVIK_BUILD_JOBS:-2}"

"$root/tools/install-deps.sh" browser
mkdir -p "$out"
: > "$log"
say() { echo "build-browser: $*"; }
fail() { echo "build-browser: $*" >&2; [[ -s "$log" ]] && tail -n 30 "$log" >&2; exit 1; }

# emcc's own JavaScript tools need Debian's node modules (acorn), which the installed node does
# not search by itself.
export NODE_PATH=/usr/share/nodejs

. "$root/tools/debian-sources.sh"

# Compiles a library's C files with emcc into $prefix/lib/lib<name>.a.
emcc_library() {
    local name=$1 src=$2 obj="$deps/$1-build"
    shift 2
    mkdir -p "$obj" "$prefix/lib"
    local objects=()
    for f in "$@"; do
        emcc -O2 -Wno-unused -I"$prefix/include" -c "$src/$f.c" -o "$obj/$f.o" >> "$log" 2>&1 \
            || fail "building $name failed ($f.c)"
        objects+=("$obj/$f.o")
    done
    rm -f "$prefix/lib/lib$name.a"
    emar rcs "$prefix/lib/lib$name.a" "${objects[@]}" >> "$log" 2>&1 || fail "archiving $name failed"
}

pkg_config_file() {
    local name=$1 version=$2 libs=$3 cflags=$4
    mkdir -p "$prefix/lib/pkgconfig"
    cat > "$prefix/lib/pkgconfig/$name.pc" << PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: $name
Description: $name for wasm (static, from Debian's source)
Version: $version
Libs: -L\${libdir} $libs
Cflags: $cflags
PC
}

build_zlib() {
    [[ -f "$prefix/lib/libz.a" ]] && return
    fetch_source zlib zlib1g-dev
    local src="$deps/src/zlib"
    # The stream core only: nothing of ours reads or writes .gz files.
    emcc_library z "$src" adler32 compress crc32 deflate infback inffast inflate inftrees trees uncompr zutil
    mkdir -p "$prefix/include"
    cp "$src/zlib.h" "$src/zconf.h" "$prefix/include/"
    pkg_config_file zlib "$(source_version zlib)" "-lz" "-I\${includedir}"
}

build_expat() {
    [[ -f "$prefix/lib/libexpat.a" ]] && return
    fetch_source expat libexpat1-dev
    # As in the Windows build: Debian's security fixes test "XML_DTD == 1", which the CMake build
    # defines as empty.
    emcmake_expat() {
        cmake -S "$deps/src/expat/expat" -B "$deps/expat-build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
            -DTESSVIK_BROWSER_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
            -DEXPAT_SHARED_LIBS=OFF -DEXPAT_DTD=ON -DEXPAT_NS=ON -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_TOOLS=OFF \
            -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_DOCS=OFF -DEXPAT_BUILD_FUZZERS=OFF
    }
    emcmake_expat >> "$log" 2>&1 || fail "configuring expat failed"
    sed -i 's/^#define XML_DTD$/#define XML_DTD 1/' "$deps/expat-build/expat_config.h"
    grep -q '^#define XML_DTD 1$' "$deps/expat-build/expat_config.h" || fail "expat_config.h does not define XML_DTD"
    cmake --build "$deps/expat-build" --target install -j"$jobs" >> "$log" 2>&1 || fail "building expat failed"
    sed -i 's/^Cflags: \(.*\)$/Cflags: \1 -DXML_STATIC/' "$prefix/lib/pkgconfig/expat.pc"
    grep -q -- -DXML_STATIC "$prefix/lib/pkgconfig/expat.pc" || fail "expat.pc has no Cflags line"
}

build_minizip() {
    [[ -f "$prefix/lib/libminizip.a" ]] && return
    fetch_source minizip libminizip-dev
    local src="$deps/src/minizip"
    emcc_library minizip "$src" ioapi unzip zip
    mkdir -p "$prefix/include/minizip"
    cp "$src"/{ioapi,unzip,zip,crypt}.h "$prefix/include/minizip/"
    # Its headers include zlib.h, which lies one folder up.
    pkg_config_file minizip "$(source_version minizip)" "-lminizip -lz" "-I\${includedir}/minizip -I\${includedir}"
}

# CLI11 is header-only; copied as for the Windows build, so that nothing of the Linux system's
# include folder is searched.
copy_cli11() {
    [[ -f "$prefix/share/cmake/CLI11/CLI11Config.cmake" ]] && return
    mkdir -p "$prefix/include" "$prefix/share/cmake"
    cp -r /usr/include/CLI "$prefix/include/"
    cp -r /usr/share/cmake/CLI11 "$prefix/share/cmake/"
}

build_zlib
build_expat
build_minizip
copy_cli11
own_pkgconfig_files

say "building the converter for wasm"
cmake -S "$root" -B "$out/cmake" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DTESSVIK_BROWSER_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DTESSVIK_BUILD_LAUNCHER=OFF -DTESSVIK_BUILD_TESTS=OFF >> "$log" 2>&1 \
    || fail "configuring the browser build failed"
cmake --build "$out/cmake" --target Tessvik tessvik_wasm tessvik_rare_fonts encoding_check conversion_steps_bench \
    conversion_steps_bench_web -j"$jobs" >> "$log" 2>&1 || fail "building the converter for wasm failed"
# The rare-kanji fonts beside each: the node program reads them from there, a page carries them.
mkdir -p "$out/node/fonts" "$out/fonts"
cp "$out/cmake/converter/node/Tessvik" "$out/node/Tessvik"
cp "$out/cmake/converter/tessvik-wasm.js" "$out/tessvik-wasm.js"
cp "$out"/cmake/converter/fonts/tessvik-rare-{mincho,serif}.{ttf,txt} "$out/node/fonts/"
cp "$out"/cmake/converter/fonts/tessvik-rare-{mincho,serif}.{ttf,txt} "$out/fonts/"
say "$out/node/Tessvik, $out/tessvik-wasm.js"
