#!/bin/bash
# The start scripts orvane and tessvik, run from a throw-away installation whose programs are stubs
# that record where they ran and with which arguments. Covers the per-user working folder (where it
# lies, what it is seeded with, that a user's settings survive, the code-table update at every
# start) and the converter's arguments. Where the folder lies is the converter's answer: the stub
# hands that question to the real program.
# Usage: start_scripts_test.sh <source dir> <the built Tessvik>
set -euo pipefail
src=$1
tessvik=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
expect_eq() { [ "$2" = "$3" ] || fail "$1: expected [$3], got [$2]"; }

# --- A fake installation under $tmp/root/usr ------------------------------------------------------
prefix=$tmp/root/usr
mkdir -p "$prefix/bin" "$prefix/lib/tessvik" "$prefix/share/tessvik/examples"
cp "$src/packaging/orvane" "$src/packaging/tessvik" "$prefix/bin/"
cp "$src/packaging/workdir.sh" "$prefix/lib/tessvik/"
for prog in Tessvik Orvane; do
    cat > "$prefix/lib/tessvik/$prog" <<EOF
#!/bin/sh
if [ "$prog" = Tessvik ] && [ "\$*" = --user-folder ]; then exec "$tessvik" --user-folder; fi
{ echo "$prog"; pwd; for a do echo "[\$a]"; done; } > "$tmp/ran"
EOF
    chmod 755 "$prefix/lib/tessvik/$prog"
done
# The code-table update records its arguments; it fails while $tmp/update-fails exists.
cat > "$prefix/lib/tessvik/update-code-tables" <<EOF
#!/bin/sh
echo "\$1 \$2" >> "$tmp/updated"
if [ -e "$tmp/update-fails" ]; then echo "tessvik: code tables not updated: broken" >&2; exit 1; fi
EOF
chmod 755 "$prefix/lib/tessvik/update-code-tables"
printf '\357\273\277[TETUZUKI]\r\nD052 = re-licence\r\n\r\n' > "$prefix/share/tessvik/Tessvik.ini"
printf '011002\tSapporo\n' > "$prefix/share/tessvik/JichitaiCode.txt"
printf 'PK-example' > "$prefix/share/tessvik/examples/shinsei.zip"

ran() { cat "$tmp/ran"; }
reset_home() {
    rm -rf "${tmp:?}/home" "$tmp/ran" "$tmp/updated"
    mkdir -p "$tmp/home" "$tmp/cwd/sub"
}
# Runs a start script with a clean environment: HOME only, unless the caller adds more.
run() { (cd "$tmp/cwd" && env -i PATH=/usr/bin:/bin HOME="$tmp/home" "$@"); }

work=$tmp/home/.local/share/tessvik

# --- First start seeds the working folder ------------------------------------------------------------
reset_home
run "$prefix/bin/orvane"
expect_eq "orvane runs the window" "$(ran)" "Orvane
$work"
[ -f "$work/JichitaiCode.txt" ] || fail "municipality list not seeded"
cmp -s "$work/examples/shinsei.zip" "$prefix/share/tessvik/examples/shinsei.zip" || fail "example not seeded"
# The installed settings, then a [main] section that offers the example to the window.
expect_eq "seeded settings" "$(cat "$work/Tessvik.ini")" \
    "$(printf '\357\273\277[TETUZUKI]\r\nD052 = re-licence\r\n\r\n\r\n[main]\r\nfilename=%s\r\n\r\n' \
        "$work/examples/shinsei.zip")"

expect_eq "code tables updated at the start" "$(cat "$tmp/updated")" \
    "$prefix/share/tessvik/Tessvik.ini $work/Tessvik.ini"

# --- A failing code-table update does not stop the start -----------------------------------------
touch "$tmp/update-fails"
rm -f "$tmp/ran"
run "$prefix/bin/orvane" 2> "$tmp/err" || fail "orvane failed with the update failing: $(cat "$tmp/err")"
expect_eq "window started although the update failed" "$(ran | head -1)" "Orvane"
grep -q "code tables not updated" "$tmp/err" || fail "the update's message was not passed on: $(cat "$tmp/err")"
rm -f "$tmp/ran"
run "$prefix/bin/tessvik" a.zip 2> /dev/null || fail "tessvik failed with the update failing"
expect_eq "converter started although the update failed" "$(ran | head -1)" "Tessvik"
rm "$tmp/update-fails"

# --- A user's settings are never replaced; the example is not brought back ----------------------
printf '[main]\r\nfilename=/mine.zip\r\n[関ア第1号]\r\nunit1=TX-1\r\n' > "$work/Tessvik.ini"
cp "$work/Tessvik.ini" "$tmp/mine.ini"
rm -r "$work/examples"
run "$prefix/bin/orvane"
cmp -s "$work/Tessvik.ini" "$tmp/mine.ini" || fail "user's Tessvik.ini was changed"
[ ! -e "$work/examples" ] || fail "example seeded again after first start"

# --- A [main] section in the installed settings gets no second one ------------------------------
reset_home
cp "$prefix/share/tessvik/Tessvik.ini" "$tmp/installed.ini"
printf '\357\273\277[Main]\r\ntop=-1\r\n\r\n' > "$prefix/share/tessvik/Tessvik.ini"
run "$prefix/bin/orvane"
cmp -s "$work/Tessvik.ini" "$prefix/share/tessvik/Tessvik.ini" || fail "[main] added to a file that has one"
cp "$tmp/installed.ini" "$prefix/share/tessvik/Tessvik.ini"

# --- The municipality list: kept while the installation's is unchanged, refreshed by an update ----
reset_home
run "$prefix/bin/orvane"
printf 'edited by the user\n' > "$work/JichitaiCode.txt"
run "$prefix/bin/orvane"
expect_eq "user's list kept" "$(cat "$work/JichitaiCode.txt")" "edited by the user"
cp "$prefix/share/tessvik/JichitaiCode.txt" "$tmp/jichitai.orig"
printf '011002\tSapporo\n012025\tHakodate\n' > "$prefix/share/tessvik/JichitaiCode.txt"
run "$prefix/bin/orvane"
cmp -s "$work/JichitaiCode.txt" "$prefix/share/tessvik/JichitaiCode.txt" || fail "updated list not brought in"
expect_eq "previous list kept" "$(cat "$work/JichitaiCode.txt.old")" "edited by the user"
cp "$tmp/jichitai.orig" "$prefix/share/tessvik/JichitaiCode.txt"

# --- Where the working folder lies ----------------------------------------------------------------
reset_home
run XDG_DATA_HOME="$tmp/xdg" "$prefix/bin/orvane"
expect_eq "absolute XDG_DATA_HOME" "$(ran | sed -n 2p)" "$tmp/xdg/tessvik"
[ -f "$tmp/xdg/tessvik/Tessvik.ini" ] || fail "not seeded under XDG_DATA_HOME"
run XDG_DATA_HOME=relative "$prefix/bin/orvane"
expect_eq "relative XDG_DATA_HOME ignored" "$(ran | sed -n 2p)" "$work"
rm -f "$tmp/ran"
if (cd "$tmp/cwd" && env -i PATH=/usr/bin:/bin "$prefix/bin/orvane") 2> "$tmp/err"; then
    fail "started without HOME"
fi
grep -q "HOME is not set" "$tmp/err" || fail "no message without HOME: $(cat "$tmp/err")"
[ ! -e "$tmp/ran" ] || fail "window started without HOME"

# A link to the script elsewhere still finds the installation.
mkdir -p "$tmp/home/bin"
ln -s "$prefix/bin/orvane" "$tmp/home/bin/orvane"
run "$tmp/home/bin/orvane"
expect_eq "started through a link" "$(ran | head -1)" "Orvane"

# --- tessvik: names made absolute, run in the working folder --------------------------------------
reset_home
c=$tmp/cwd
# Each case: arguments given (one per line) | arguments the converter receives (one per line).
check_args() {
    local name=$1 given=$2 want=$3
    local -a argv=()
    mapfile -t argv <<< "$given"
    rm -f "$tmp/ran"
    run "$prefix/bin/tessvik" "${argv[@]}"
    expect_eq "$name" "$(ran)" "$(printf 'Tessvik\n%s\n%s' "$work" "$want")"
}
check_args "input and -o" $'a.zip\n-o\nout/x.pdf\n-b' "[$c/a.zip]
[-o]
[$c/out/x.pdf]
[-b]"
check_args "long option with =" $'--output=y.pdf\nsub/b.xml' "[--output=$c/y.pdf]
[$c/sub/b.xml]"
check_args "value attached to -o" $'-oz.pdf\n/abs/in.zip' "[-o$c/z.pdf]
[/abs/in.zip]"
check_args "--output with its own value" $'--output\n/abs/o.pdf\nin dir/a b.zip' "[--output]
[/abs/o.pdf]
[$c/in dir/a b.zip]"
check_args "empty -o stays empty" $'a.zip\n-o\n' "[$c/a.zip]
[-o]
[]"
check_args "names after --" $'--\n-odd.zip' "[--]
[$c/-odd.zip]"
check_args "flags pass" $'-h' "[-h]"
[ -f "$work/Tessvik.ini" ] || fail "tessvik did not seed the working folder"

# A folder with its own Tessvik.ini is used as it is, with the arguments untouched.
reset_home
printf '[main]\r\n' > "$tmp/cwd/Tessvik.ini"
run "$prefix/bin/tessvik" a.zip -o b.pdf
expect_eq "folder with Tessvik.ini" "$(ran)" "Tessvik
$tmp/cwd
[a.zip]
[-o]
[b.pdf]"
[ ! -e "$work" ] || fail "working folder created although the current folder has settings"
[ ! -e "$tmp/updated" ] || fail "code tables updated in a folder the user keeps"
cmp -s "$tmp/cwd/Tessvik.ini" <(printf '[main]\r\n') || fail "asking for the user's folder changed the settings here"
rm "$tmp/cwd/Tessvik.ini"

# --- orvane FILE: names made absolute against the folder the command was typed in -----------------------
reset_home
run "$prefix/bin/orvane" "sub/a b.zip" /abs/x.xml -- -dash.zip
expect_eq "orvane FILE" "$(ran)" "Orvane
$work
[$tmp/cwd/sub/a b.zip]
[/abs/x.xml]
[--]
[$tmp/cwd/-dash.zip]"
# --help and --version are answered at once, without a working folder.
reset_home
run "$prefix/bin/orvane" --version
expect_eq "orvane --version" "$(ran)" "Orvane
$tmp/cwd
[--version]"
[ ! -e "$work" ] || fail "orvane --version created the working folder"

if [ $failures -ne 0 ]; then
    echo "$failures failure(s)" >&2
    exit 1
fi
echo "start scripts: all checks passed"
