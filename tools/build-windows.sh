#!/usr/bin/env bash
# Builds the Windows converter Tessvik.exe, the launcher Orvane.exe and their ZIP: tools/build-windows.sh
# Leaves build-windows/tessvik-<version>-windows-x64.zip, and the launcher core's test programs
# (build-windows/cmake/tests/launcher/core/*.exe) for the Windows leg of the tests. Installs what
# it needs from tools/packages/windows.txt. expat, minizip and GoogleTest are compiled from
# Debian's source packages, fetched through an apt configuration of the build folder's own
# (tools/debian-sources.sh; the system's apt sources are not touched); the sources and the static
# libraries are kept in build-windows/deps, so later runs need no network and are quick.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$root/build-windows"
deps="$out/deps"
prefix="$deps/prefix"
triplet=x86_64-w64-mingw32
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
log="$out/build.log"

"$root/tools/install-deps.sh" windows
mkdir -p "$out"
: > "$log"
say() { echo "build-windows: $*"; }
fail() { echo "build-windows: $*" >&2; [[ -s "$log" ]] && tail -n 30 "$log" >&2; exit 1; }

. "$root/tools/debian-sources.sh"

build_expat() {
    [[ -f "$prefix/lib/libexpat.a" ]] && return
    fetch_source expat libexpat1-dev
    # Debian's security fixes test "XML_DTD == 1", which the CMake build defines as empty (the
    # autotools build Debian uses defines 1): the configured header is given the 1.
    cmake -S "$deps/src/expat/expat" -B "$deps/expat-build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DTESSVIK_WINDOWS_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DEXPAT_SHARED_LIBS=OFF -DEXPAT_DTD=ON -DEXPAT_NS=ON -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_TOOLS=OFF \
        -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_DOCS=OFF -DEXPAT_BUILD_FUZZERS=OFF >> "$log" 2>&1 || fail "configuring expat failed"
    sed -i 's/^#define XML_DTD$/#define XML_DTD 1/' "$deps/expat-build/expat_config.h"
    grep -q '^#define XML_DTD 1$' "$deps/expat-build/expat_config.h" || fail "expat_config.h does not define XML_DTD"
    cmake --build "$deps/expat-build" --target install -j2 >> "$log" 2>&1 || fail "building expat failed"
    # A static expat must be compiled against with XML_STATIC, which its .pc file does not say.
    sed -i 's/^Cflags: \(.*\)$/Cflags: \1 -DXML_STATIC/' "$prefix/lib/pkgconfig/expat.pc"
    grep -q -- -DXML_STATIC "$prefix/lib/pkgconfig/expat.pc" || fail "expat.pc has no Cflags line"
}

build_minizip() {
    [[ -f "$prefix/lib/libminizip.a" ]] && return
    fetch_source minizip libminizip-dev
    local src="$deps/src/minizip" obj="$deps/minizip-build"
    mkdir -p "$obj" "$prefix/include/minizip" "$prefix/lib/pkgconfig"
    for f in ioapi unzip zip; do
        "$triplet-gcc-posix" -O2 -Wno-unused -c "$src/$f.c" -o "$obj/$f.o" >> "$log" 2>&1 || fail "building minizip failed"
    done
    "$triplet-ar" rcs "$prefix/lib/libminizip.a" "$obj"/{ioapi,unzip,zip}.o
    cp "$src"/{ioapi,unzip,zip,crypt}.h "$prefix/include/minizip/"
    cat > "$prefix/lib/pkgconfig/minizip.pc" << PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include/minizip

Name: minizip
Description: Minizip zip file manipulation library (static, from Debian's source)
Version: $(source_version minizip)
Libs: -L\${libdir} -lminizip -lz
Cflags: -I\${includedir}
PC
}

# CLI11 is header-only; its headers and CMake files are copied so that the cross build searches
# nothing of the Linux system's include folder.
copy_cli11() {
    [[ -f "$prefix/share/cmake/CLI11/CLI11Config.cmake" ]] && return
    mkdir -p "$prefix/include" "$prefix/share/cmake"
    cp -r /usr/include/CLI "$prefix/include/"
    cp -r /usr/share/cmake/CLI11 "$prefix/share/cmake/"
}

# zlib's static library beside ours: the Windows zlib folder also holds its DLL import library,
# which a search by name ("-lz") would take first; minizip's "-lz" from pkg-config is pointed at
# it too, or Tessvik.exe would need zlib1.dll whenever the link puts minizip after our zlib.
copy_zlib() {
    mkdir -p "$prefix/lib"
    cp -u "/usr/$triplet/lib/libz.a" "$prefix/lib/libz.a"
}

# GoogleTest for the launcher core's tests, which run under Wine: static gtest and gmock, from
# Debian's source package like expat.
build_googletest() {
    [[ -f "$prefix/lib/libgtest.a" ]] && return
    fetch_source googletest googletest
    cmake -S "$deps/src/googletest" -B "$deps/googletest-build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DTESSVIK_WINDOWS_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DBUILD_SHARED_LIBS=OFF -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON >> "$log" 2>&1 || fail "configuring googletest failed"
    cmake --build "$deps/googletest-build" --target install -j2 >> "$log" 2>&1 || fail "building googletest failed"
}

build_expat
build_minizip
copy_cli11
copy_zlib
build_googletest
own_pkgconfig_files

say "building Tessvik.exe and Orvane.exe"
cmake -S "$root" -B "$out/cmake" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DTESSVIK_WINDOWS_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DTESSVIK_BUILD_LAUNCHER=ON -DTESSVIK_BUILD_TESTS=OFF -DTESSVIK_BUILD_CORE_TESTS=ON \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="/usr/$triplet/include" \
    -Dpkgcfg_lib_MINIZIP_z="$prefix/lib/libz.a" >> "$log" 2>&1 \
    || fail "configuring the Windows build failed"
cmake --build "$out/cmake" --target Tessvik -j2 >> "$log" 2>&1 || fail "building Tessvik.exe failed"
cmake --build "$out/cmake" --target tessvik_rare_fonts >> "$log" 2>&1 || fail "making the rare-kanji fonts failed"
# The launcher: the Windows window over the launcher's core (launcher/win32).
cmake --build "$out/cmake" --target Orvane -j2 >> "$log" 2>&1 || fail "building Orvane.exe failed"
say "building the launcher core's tests"
cmake --build "$out/cmake" --target launcher_core_test launcher_settings_compat_test -j2 >> "$log" 2>&1 \
    || fail "building the launcher core's tests failed"

"$root/tools/pack-windows-zip.sh" "$out/cmake/converter/Tessvik.exe" "$deps" "$out" "$out/cmake/launcher/Orvane.exe"
