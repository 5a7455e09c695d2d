#!/bin/bash
# Builds the Debian package from this build tree, has lintian judge it, unpacks it under a
# temporary root, checks what it holds, and runs the installed commands there as a new user would:
# the converter on the bundled example, the code-table update, and the window's start script.
# Also checks the plain install into a folder.
# Usage: package_install_test.sh <build dir> <version> <source dir>
set -euo pipefail
build=$1
version=$2
src=$3
tmp=$(mktemp -d)
orvane_pid=
cleanup() {
    if [ -n "$orvane_pid" ]; then kill "$orvane_pid" 2>/dev/null || true; fi
    rm -rf "$tmp"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# The value of key in [section] of an INI file written by either program.
ini_get() {
    sed 's/\r$//; s/^\xef\xbb\xbf//' "$1" | awk -v s="[$2]" -v k="$3" '
        /^\[/ { inside = ($0 == s) ; next }
        inside { i = index($0, "="); key = substr($0, 1, i - 1); gsub(/ /, "", key)
                 if (tolower(key) == tolower(k)) { v = substr($0, i + 1); sub(/^ +/, "", v); print v; exit } }'
}
has_section() { sed 's/\r$//; s/^\xef\xbb\xbf//' "$1" | grep -qx "\[$2\]"; }

# --- Build the package ---------------------------------------------------------------------------
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/pkg" > "$tmp/cpack.log" 2>&1; then
    cat "$tmp/cpack.log" >&2
    echo "FAIL: cpack did not build the package" >&2
    exit 1
fi
shopt -s nullglob
debs=("$tmp/pkg"/*.deb)
if [ ${#debs[@]} -ne 1 ]; then
    echo "FAIL: expected one .deb, found ${#debs[@]}" >&2
    exit 1
fi
deb=${debs[0]}

# --- Control data --------------------------------------------------------------------------------
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tessvik ] || fail "package name: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "version: $(field Version), expected $version"
depends=$(field Depends)
# Found by looking at the programs' shared libraries, plus the Qt plugin loaded at run time.
for dep in libexpat1 libminizip1 libqt6widgets6 qt6-qpa-plugins; do
    [[ $depends == *"$dep"* ]] || fail "Depends lacks $dep: $depends"
done
# The converter reads documents with expat and ZIP archives with minizip and writes the PDF itself,
# nothing heavier.
for dep in libxml2 libzip libqpdf; do
    [[ $depends != *"$dep"* ]] || fail "Depends names $dep: $depends"
done
# Without these the PDF shows no text, or boxes, in a poppler viewer; apt installs what is recommended.
# The window draws Japanese in IPA P Gothic (a desktop without a Gothic face falls back to a Mincho).
relations="$depends, $(field Recommends)"
for dep in poppler-data fonts-ipafont-mincho fonts-ipafont-gothic; do
    [[ $relations == *"$dep"* ]] || fail "neither Depends nor Recommends names $dep: $relations"
done

# --- Lintian: no error, no warning; every other tag explained beside the packaging code ------------
if ! command -v lintian > /dev/null; then
    fail "lintian is not installed (tools/packages/packaging.txt)"
else
    # Exit status 2: an error or a warning, listed below; 1: lintian itself failed.
    status=0
    lintian --fail-on error,warning -i -E --pedantic -I "$deb" > "$tmp/lintian" 2> "$tmp/lintian.err" || status=$?
    [ $status -ne 1 ] || fail "lintian did not run: $(cat "$tmp/lintian.err")"
    if [ $status -ne 0 ] || grep -E '^[EW]: ' "$tmp/lintian" > "$tmp/lintian.bad"; then
        fail "lintian: $(grep -E '^[EW]: ' "$tmp/lintian")"
    fi
    for tag in $(sed -n 's/^[IPXC]: tessvik[^:]*: \([a-z0-9+.-]*\).*/\1/p' "$tmp/lintian" | sort -u); do
        grep -q -- "$tag" "$src/cmake/Packaging.cmake" \
            || fail "lintian tag $tag is not explained in cmake/Packaging.cmake"
    done
fi

# --- File list: everything under /usr but the links into /etc, owned by root, with the right modes --
dpkg-deb -c "$deb" | awk '{ print $1, $2, $6 }' > "$tmp/files"
expected_files=(
    "-rwxr-xr-x ./usr/bin/orvane"
    "-rwxr-xr-x ./usr/bin/tessvik"
    "-rwxr-xr-x ./usr/lib/tessvik/Tessvik"
    "-rwxr-xr-x ./usr/lib/tessvik/Orvane"
    "-rwxr-xr-x ./usr/lib/tessvik/update-code-tables"
    "-rw-r--r-- ./usr/lib/tessvik/workdir.sh"
    "-rw-r--r-- ./usr/share/tessvik/Tessvik.ini"
    "-rw-r--r-- ./usr/share/tessvik/JichitaiCode.txt"
    "-rw-r--r-- ./usr/share/tessvik/examples/shinsei.zip"
    "-rw-r--r-- ./usr/share/applications/orvane.desktop"
    "-rw-r--r-- ./usr/share/metainfo/example.tessvik.orvane.metainfo.xml"
    "-rw-r--r-- ./usr/share/doc/tessvik/copyright"
    "-rw-r--r-- ./usr/share/doc/tessvik/changelog.gz"
    "-rw-r--r-- ./usr/share/doc/tessvik/README.md.gz"
    "-rw-r--r-- ./usr/share/doc/tessvik/README.ja.md.gz"
    "-rw-r--r-- ./usr/share/fontconfig/conf.avail/35-tessvik-heiseimin.conf"
    "lrwxrwxrwx ./etc/fonts/conf.d/35-tessvik-heiseimin.conf"
    "-rw-r--r-- ./usr/share/tessvik/ghostscript/50tessvik-heiseimin.conf"
    "lrwxrwxrwx ./etc/ghostscript/cidfmap.d/50tessvik-heiseimin.conf"
    "lrwxrwxrwx ./usr/share/ghostscript/fonts/CIDFont/HeiseiMin-W3"
    "-rw-r--r-- ./usr/share/icons/hicolor/scalable/apps/orvane.svg"
    "-rw-r--r-- ./usr/share/man/man1/tessvik.1.gz"
    "-rw-r--r-- ./usr/share/man/man1/orvane.1.gz"
    "-rw-r--r-- ./usr/share/man/ja/man1/tessvik.1.gz"
    "-rw-r--r-- ./usr/share/man/ja/man1/orvane.1.gz"
)
for entry in "${expected_files[@]}"; do
    mode=${entry%% *}
    path=${entry#* }
    got=$(awk -v p="$path" '$3 == p { print $1 }' "$tmp/files")
    [ "$got" = "$mode" ] || fail "$path: mode [$got], expected [$mode]"
done
awk '$3 !~ /^\.\/usr\// && $3 !~ /^\.\/etc\/((fonts\/(conf\.d\/)?)|(ghostscript\/(cidfmap\.d\/)?))?$/ &&
     $3 != "./etc/fonts/conf.d/35-tessvik-heiseimin.conf" && $3 != "./etc/ghostscript/cidfmap.d/50tessvik-heiseimin.conf" &&
     $3 != "./" { print "outside /usr: " $3 }
     $2 != "root/root" { print "not owned by root: " $3 }' "$tmp/files" > "$tmp/stray"
[ ! -s "$tmp/stray" ] || fail "$(cat "$tmp/stray")"

# --- Unpack under a temporary root ---------------------------------------------------------------
root=$tmp/root
dpkg-deb -x "$deb" "$root"
for prog in Tessvik Orvane update-code-tables; do
    if ldd "$root/usr/lib/tessvik/$prog" | grep -q "not found"; then
        fail "$prog has unresolved libraries: $(ldd "$root/usr/lib/tessvik/$prog" | grep "not found")"
    fi
done
# Hardened as Debian builds programs: full RELRO with BIND_NOW, stack protector, fortified calls.
for prog in Tessvik Orvane update-code-tables; do
    # Read whole first: grep -q stopping early would break readelf's pipe under pipefail.
    elf=$(readelf -lW -dW --dyn-syms "$root/usr/lib/tessvik/$prog")
    grep -q GNU_RELRO <<< "$elf" || fail "$prog: no RELRO"
    grep -q BIND_NOW <<< "$elf" || fail "$prog: not bound now"
    grep -q __stack_chk_fail <<< "$elf" || fail "$prog: no stack protector"
    grep -q '__[a-z]*_chk@' <<< "$elf" || fail "$prog: no fortified calls"
done
for page in man1/tessvik man1/orvane ja/man1/tessvik ja/man1/orvane; do
    warnings=$(zcat "$root/usr/share/man/$page.1.gz" | LC_ALL=C.UTF-8 groff -k -man -Tutf8 -ww -z 2>&1)
    [ -z "$warnings" ] || fail "manual page $page: $warnings"
done
# man finds the Japanese pages for a Japanese reader and the English ones for everybody else, and
# reads each page's name line (for apropos and whatis). The Japanese pages must break their lines
# between Japanese characters: a line as wide as the terminal means groff could not.
if command -v man > /dev/null; then
    for page in tessvik orvane; do
        found=$(MANPATH="$root/usr/share/man" man -L ja -w "$page" 2>&1)
        [ "$found" = "$root/usr/share/man/ja/man1/$page.1.gz" ] || fail "man -L ja $page finds [$found]"
        found=$(MANPATH="$root/usr/share/man" man -L C -w "$page" 2>&1)
        [ "$found" = "$root/usr/share/man/man1/$page.1.gz" ] || fail "man -L C $page finds [$found]"
        whatis=$(lexgrog "$root/usr/share/man/ja/man1/$page.1.gz" 2>&1)
        [[ $whatis == *"\"$page - "* && $whatis == *PDF* ]] || fail "Japanese $page page's name line: $whatis"
        MANPATH="$root/usr/share/man" MANWIDTH=80 man -L ja "$page" 2> "$tmp/man.err" > "$tmp/man.txt" \
            || fail "man -L ja $page: $(cat "$tmp/man.err")"
        [ ! -s "$tmp/man.err" ] || fail "man -L ja $page: $(cat "$tmp/man.err")"
        grep -q '^名前$' "$tmp/man.txt" || fail "man -L ja $page shows no Japanese page"
        width=$(LC_ALL=C.UTF-8 wc -L < "$tmp/man.txt")
        [ "$width" -le 80 ] || fail "man -L ja $page: lines not broken, $width columns wide"
    done
else
    fail "man is not installed (tools/packages/packaging.txt)"
fi

# --- Licence, changelog, README ------------------------------------------------------------------
doc=$root/usr/share/doc/tessvik
copyright=$doc/copyright
if [ -f "$copyright" ]; then
    [ "$(head -1 "$copyright")" = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] \
        || fail "copyright is not in the machine-readable format: $(head -1 "$copyright")"
    # The programs' licence, and those of the data taken from others: the MIT notice of the
    # local-government list, which its licence asks to be shipped, and iso-codes' LGPL.
    for want in "Files: *" "Copyright: 2026 The Tessvik developers" "License: Expat" \
                "Files: data/JichitaiCode.txt" "Copyright (c) 2022 Hideo Yasumoto" \
                "The above copyright notice and this permission notice shall be included" \
                "License: LGPL-2.1+" "/usr/share/common-licenses/LGPL-2.1"; do
        grep -qF -- "$want" "$copyright" || fail "copyright lacks [$want]"
    done
    grep -qF "Copyright (c) 2026 The Tessvik developers" "$src/LICENSE" || fail "LICENSE lacks the copyright line"
fi
changelog_version=$(zcat "$doc/changelog.gz" 2>/dev/null | dpkg-parsechangelog -l- -SVersion 2>/dev/null || true)
[ "$changelog_version" = "$version" ] || fail "changelog's latest entry is [$changelog_version], not $version"
for readme in README.md README.ja.md; do
    zcat "$doc/$readme.gz" 2>/dev/null | cmp -s - "$src/$readme" || fail "$readme not installed as it stands in the tree"
done

# --- Desktop entry and software-centre listing -----------------------------------------------------
desktop=$root/usr/share/applications/orvane.desktop
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[ -x "$root/usr/bin/${exec_line%% *}" ] || fail "desktop entry starts [$exec_line], not an installed command"
# A file manager's "Open With" hands over the file.
[ "${exec_line#* }" = "%f" ] || fail "desktop entry does not take a file: Exec=$exec_line"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -f "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "desktop entry's icon [$icon] not installed"
[ "$(sed -n 's/^StartupWMClass=//p' "$desktop")" = Orvane ] || fail "StartupWMClass is not the window's class Orvane"
categories=$(sed -n 's/^Categories=//p' "$desktop")
[[ ";$categories" == *";Office;"* && ";$categories" == *";HamRadio;"* ]] || fail "Categories=$categories"
for key in 'Name\[ja\]' 'Comment\[ja\]' 'Keywords\[ja\]'; do
    grep -q "^$key=." "$desktop" || fail "desktop entry lacks $key"
done
# Taking over every ZIP or XML file is not the window's business.
! grep -q '^MimeType=' "$desktop" || fail "desktop entry claims MIME types: $(grep '^MimeType=' "$desktop")"
if command -v desktop-file-validate > /dev/null; then
    desktop-file-validate "$desktop" > "$tmp/desktop.log" 2>&1 || fail "desktop entry: $(cat "$tmp/desktop.log")"
    ! grep -E ': (error|warning):' "$tmp/desktop.log" || fail "desktop entry: $(cat "$tmp/desktop.log")"
else
    fail "desktop-file-validate is not installed (tools/packages/packaging.txt)"
fi
metainfo=$root/usr/share/metainfo/example.tessvik.orvane.metainfo.xml
if command -v appstreamcli > /dev/null; then
    # The whole tree, so that the launchable desktop entry is checked with it.
    appstreamcli validate-tree --no-net "$root" > "$tmp/appstream.log" 2>&1 \
        || fail "metainfo does not validate: $(cat "$tmp/appstream.log")"
else
    fail "appstreamcli is not installed (tools/packages/packaging.txt)"
fi
grep -q "<release version=\"$version\"" "$metainfo" || fail "metainfo names no release $version"
for want in '<name xml:lang="ja">' '<summary xml:lang="ja">' '<launchable type="desktop-id">orvane.desktop</launchable>' \
            '<content_rating' '<project_license>' '<screenshot'; do
    grep -qF -- "$want" "$metainfo" || fail "metainfo lacks $want"
done

# --- The font alias is enabled the way Debian enables font configuration ---------------------------
fontlink=$root/etc/fonts/conf.d/35-tessvik-heiseimin.conf
[ "$(readlink "$fontlink")" = /usr/share/fontconfig/conf.avail/35-tessvik-heiseimin.conf ] \
    || fail "font alias link points to [$(readlink "$fontlink")]"
cmp -s "$root$(readlink "$fontlink")" "$src/packaging/35-tessvik-heiseimin.conf" || fail "font alias not installed"

# --- Ghostscript's font choice: a link among the CID font map's parts, rebuilt by the maintainer
# scripts with update-gsfontmap, and the CIDFont link to the font file that map's record names ----
gsmap=$root/etc/ghostscript/cidfmap.d/50tessvik-heiseimin.conf
[ "$(readlink "$gsmap")" = /usr/share/tessvik/ghostscript/50tessvik-heiseimin.conf ] \
    || fail "Ghostscript map link points to [$(readlink "$gsmap")]"
cmp -s "$root$(readlink "$gsmap")" "$src/packaging/ghostscript/50tessvik-heiseimin.conf" \
    || fail "Ghostscript map part not installed"
# The first record for a name wins: the part must come before the CJK map that names IPAMincho.
for other in /etc/ghostscript/cidfmap.d/*.conf; do
    [ -e "$other" ] || continue
    grep -q '^/HeiseiMin-W3 ' "$other" && [[ ! "${gsmap##*/}" < "${other##*/}" ]] \
        && fail "${other##*/} maps HeiseiMin-W3 and comes first"
done
mapped_file=$(sed -n 's|^/HeiseiMin-W3 << .*/Path (\([^)]*\)).*|\1|p' "$src/packaging/ghostscript/50tessvik-heiseimin.conf")
cidfont=$root/usr/share/ghostscript/fonts/CIDFont/HeiseiMin-W3
[ -n "$mapped_file" ] && [ "$(cd "${cidfont%/*}" && realpath -m "$(readlink "$cidfont")")" = "$root$mapped_file" ] \
    || fail "CIDFont link points to [$(readlink "$cidfont")], not [$mapped_file]"
mkdir -p "$tmp/control"
dpkg-deb -e "$deb" "$tmp/control"
for script in postinst postrm; do
    [ "$(stat -c %a "$tmp/control/$script" 2>/dev/null)" = 755 ] || fail "$script missing or not 0755"
    grep -q '^ *update-gsfontmap$' "$tmp/control/$script" || fail "$script does not rebuild Ghostscript's map"
    sh -n "$tmp/control/$script" || fail "$script is not valid sh"
done

# --- A new user converts the example from a terminal -----------------------------------------------
# The converter opens the finished PDF with xdg-open; a stand-in records the request instead.
mkdir -p "$tmp/home" "$tmp/stub" "$tmp/in dir"
cat > "$tmp/stub/xdg-open" <<EOF
#!/bin/sh
echo "\$1" >> "$tmp/opened"
EOF
chmod 755 "$tmp/stub/xdg-open"
user_env=(env -i PATH="$tmp/stub:/usr/bin:/bin" HOME="$tmp/home" LANG=C.UTF-8)
work=$tmp/home/.local/share/tessvik
cp "$root/usr/share/tessvik/examples/shinsei.zip" "$tmp/in dir/"

status=0
(cd "$tmp/in dir" && "${user_env[@]}" "$root/usr/bin/tessvik" shinsei.zip) > "$tmp/out" 2> "$tmp/err" || status=$?
[ $status -eq 0 ] || fail "tessvik exited with $status: $(cat "$tmp/err")"
ini=$work/Tessvik.ini
if [ ! -f "$ini" ]; then
    fail "no Tessvik.ini in the working folder"
else
    cmp -s "$work/JichitaiCode.txt" "$root/usr/share/tessvik/JichitaiCode.txt" \
        || fail "municipality list not seeded"
    has_section "$ini" TETUZUKI || fail "the installed code tables did not reach the user's settings"
    # The outcome is recorded in the user's settings, under the name the user gave, made absolute.
    [ "$(ini_get "$ini" Args infilename)" = "$tmp/in dir/shinsei.zip" ] \
        || fail "Args/infilename: [$(ini_get "$ini" Args infilename)]"
    pdf="$tmp/in dir/shinsei.pdf"
    if has_section "$ini" ERROR; then
        fail "the example did not convert: $(ini_get "$ini" ERROR error) $(ini_get "$ini" ERROR message)"
    else
        [ "$(head -c 5 "$pdf" 2>/dev/null)" = "%PDF-" ] || fail "no PDF beside the example"
        pages=$(pdfinfo "$pdf" 2>/dev/null | awk '/^Pages:/ { print $2 }')
        [ "${pages:-0}" -ge 1 ] || fail "the PDF has no pages"
        [ "$(ini_get "$ini" main filename)" = "$tmp/in dir/shinsei.zip" ] \
            || fail "main/filename: [$(ini_get "$ini" main filename)]"
        # The opener is started without waiting for it, so it may still be on its way.
        for _ in $(seq 100); do
            grep -qxF "$pdf" "$tmp/opened" 2>/dev/null && break
            sleep 0.1
        done
        grep -qxF "$pdf" "$tmp/opened" 2>/dev/null || fail "the PDF was not handed to the desktop's opener"
    fi
fi

# --- A newer installation's codes reach the user's settings at the next start ----------------------
# The user edited a title; the file lacks a table and a band that the installed tables have.
if [ -f "$ini" ]; then
    sed -i 's/^d051 = .*\r$/d051 = 自分の題名\r/; /^26 = /d; /^\[COUNTER\]\r$/,/^\r$/d' "$ini"
    cp "$ini" "$tmp/edited.ini"
    (cd "$tmp/in dir" && "${user_env[@]}" "$root/usr/bin/tessvik" --version) > /dev/null 2> "$tmp/err" \
        || fail "tessvik --version: $(cat "$tmp/err")"
    [ "$(ini_get "$ini" TETUZUKI d051)" = 自分の題名 ] || fail "the user's title was changed: $(ini_get "$ini" TETUZUKI d051)"
    [ "$(ini_get "$ini" BAND 26)" = "$(ini_get "$root/usr/share/tessvik/Tessvik.ini" BAND 26)" ] \
        || fail "missing band not added: [$(ini_get "$ini" BAND 26)]"
    has_section "$ini" COUNTER || fail "missing table not added"
    [ "$(ini_get "$ini" Args infilename)" = "$tmp/in dir/shinsei.zip" ] || fail "the converter's record was lost"
    cmp -s "$ini.bak" "$tmp/edited.ini" || fail "the file as it was is not kept in Tessvik.ini.bak"
fi

# --- The window starts from the menu's command in the working folder --------------------------------
# Runs on Qt's offscreen platform, so no display is needed. The script has done its part once the
# process has become Orvane running in the working folder; the window is then closed.
"${user_env[@]}" QT_QPA_PLATFORM=offscreen "$root/usr/bin/orvane" > "$tmp/orvane.log" 2>&1 &
orvane_pid=$!
started=
for _ in $(seq 600); do
    if [ "$(readlink "/proc/$orvane_pid/exe" 2>/dev/null)" = "$root/usr/lib/tessvik/Orvane" ]; then
        started=yes
        break
    fi
    kill -0 "$orvane_pid" 2>/dev/null || break
    sleep 0.1
done
if [ -n "$started" ]; then
    [ "$(readlink "/proc/$orvane_pid/cwd")" = "$work" ] \
        || fail "Orvane runs in $(readlink "/proc/$orvane_pid/cwd"), not in the working folder"
    sleep 1
    kill -0 "$orvane_pid" 2>/dev/null || fail "Orvane ended right after its start: $(cat "$tmp/orvane.log")"
    kill "$orvane_pid" 2>/dev/null || true
else
    fail "orvane did not start Orvane: $(cat "$tmp/orvane.log")"
fi
wait "$orvane_pid" 2>/dev/null || true
orvane_pid=

# --- The plain install: one runnable folder ---------------------------------------------------------
folder=$tmp/folder
cmake --install "$build" --prefix "$folder" > "$tmp/install.log" 2>&1 || fail "cmake --install: $(cat "$tmp/install.log")"
expect_listing=$'JichitaiCode.txt\nOrvane\nTessvik\nTessvik.ini'
# The font files for rare kanji go beside the programs when the build made them.
if [ -f "$build/converter/fonts/tessvik-rare-serif.ttf" ]; then
    expect_listing=$'JichitaiCode.txt\nOrvane\nTessvik\nTessvik.ini\nfonts'
    for f in tessvik-rare-mincho.ttf tessvik-rare-mincho.txt tessvik-rare-serif.ttf tessvik-rare-serif.txt; do
        expect_listing+=$'\n'"fonts/$f"
    done
fi
[ "$(cd "$folder" && find . -mindepth 1 | sed 's|^\./||' | sort)" = "$expect_listing" ] \
    || fail "folder install holds: $(cd "$folder" && find . -mindepth 1 | sort | tr '\n' ' ')"
# Run from that folder, the converter records its run in the Tessvik.ini beside it.
cp "$root/usr/share/tessvik/examples/shinsei.zip" "$folder/"
(cd "$folder" && "${user_env[@]}" ./Tessvik shinsei.zip > /dev/null 2>&1) || fail "./Tessvik failed in the folder install"
[ "$(ini_get "$folder/Tessvik.ini" Args infilename)" = shinsei.zip ] \
    || fail "folder install: run not recorded beside the programs"

if [ $failures -ne 0 ]; then
    echo "$failures failure(s)" >&2
    exit 1
fi
echo "package: all checks passed"
