#!/usr/bin/env bash
# Packs the Windows ZIP: tools/pack-windows-zip.sh TESSVIK_EXE DEPS_FOLDER OUT_FOLDER [ORVANE_EXE]
# (called by tools/build-windows.sh). Leaves OUT_FOLDER/tessvik-<version>-windows-x64.zip holding
# one folder that runs as it is unpacked: the programs, their settings and municipality list, the
# fonts rare kanji are drawn from (made by the build beside TESSVIK_EXE, in fonts/), an example,
# README.txt, the licences of the program, of everything linked into it and of the fonts, and the
# browser page tessvik-<version>.html, for a Windows that refuses to start the programs (made by
# tools/build-browser.sh, run from here).
set -euo pipefail

exe=$1 deps=$2 out=$3 launcher=${4:-}
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
version="$(sed -n 's/^project(Tessvik VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
name="tessvik-$version-windows-x64"
stage="$out/stage/$name"
rm -rf "$out/stage" "$out/$name.zip"
mkdir -p "$stage/licenses" "$stage/examples" "$stage/fonts"

cp "$exe" "$stage/Tessvik.exe"
[[ -z "$launcher" ]] || cp "$launcher" "$stage/Orvane.exe"
cp "$root/data/Tessvik.ini" "$root/data/JichitaiCode.txt" "$stage/"
# The page as the sources are now: the browser build is quick when nothing changed.
"$root/tools/build-browser.sh"
cp "$root/build-browser/tessvik-$version.html" "$stage/"
cp "$root/examples/shinsei.zip" "$stage/examples/"
fonts="$(dirname "$exe")/fonts"
for font in tessvik-rare-mincho tessvik-rare-serif; do
    [[ -f "$fonts/$font.ttf" ]] || { echo "pack-windows-zip: $fonts/$font.ttf is missing" >&2; exit 1; }
    cp "$fonts/$font.ttf" "$stage/fonts/"
done
# Text files with Windows line breaks, so that Notepad of any age shows them right.
crlf() { sed 's/\r*$/\r/' "$1" > "$2"; }
crlf "$root/LICENSE" "$stage/LICENSE.txt"
crlf "$root/packaging/windows/README.txt" "$stage/README.txt"
crlf "$deps/src/expat/expat/COPYING" "$stage/licenses/expat.txt"
crlf "/usr/share/doc/libz-mingw-w64-dev/copyright" "$stage/licenses/zlib.txt"
crlf "$deps/src/minizip/debian/copyright" "$stage/licenses/minizip.txt"
crlf "/usr/share/doc/libcli11-dev/copyright" "$stage/licenses/CLI11.txt"
crlf "$fonts/tessvik-rare-mincho.txt" "$stage/licenses/tessvik-rare-mincho.txt"
crlf "$fonts/tessvik-rare-serif.txt" "$stage/licenses/tessvik-rare-serif.txt"
# The C++ and GCC runtime (GPL with the GCC Runtime Library Exception), and the mingw-w64 C runtime
# and winpthreads, all linked statically.
crlf "/usr/share/doc/gcc-mingw-w64-base/copyright" "$stage/licenses/gcc-runtime.txt"
crlf "/usr/share/doc/mingw-w64-x86-64-dev/copyright" "$stage/licenses/mingw-w64-runtime-and-winpthreads.txt"
{
    echo "Built from Debian's source packages:"
    cat "$deps/src/expat/.unpacked" "$deps/src/minizip/.unpacked"
} | sed 's/\r*$/\r/' > "$stage/licenses/SOURCES.txt"

# Same bytes for the same build: fixed times, no extra attributes.
find "$stage" -exec touch -d "@${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2> /dev/null || echo 0)}" {} +
(cd "$out/stage" && find "$name" -print | LC_ALL=C sort | zip -X -q -@ "$out/$name.zip")
rm -rf "$out/stage"
echo "build-windows: $out/$name.zip"
