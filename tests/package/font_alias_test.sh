#!/bin/bash
# The package's fontconfig alias, made active the way the package makes it active (a link among
# this machine's own conf.d files), against the same configuration without it: the PDF's font
# names resolve to IPAPMincho, or failing it to another Mincho face rather than a Gothic one, and
# nothing else resolves differently.
# Usage: font_alias_test.sh <snippet>
set -euo pipefail
snippet=$(readlink -f "$1")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

for tool in fc-match fc-list; do
    command -v $tool > /dev/null || { echo "FAIL: $tool is not installed (tools/packages/tests.txt)" >&2; exit 1; }
done
# Without the faces involved the comparisons below would prove nothing.
for family in IPAPMincho IPAMincho "VL Gothic"; do
    [ -n "$(fc-list "$family")" ] || { echo "FAIL: font $family is not installed (tools/packages/tests.txt)" >&2; exit 1; }
done

# A copy of the system's configuration whose conf.d is a folder of ours: "with" also holds the
# alias, "without" does not.
system_conf=/etc/fonts/fonts.conf
for variant in with without; do
    mkdir -p "$tmp/$variant/conf.d"
    for f in /etc/fonts/conf.d/*.conf; do cp -P "$f" "$tmp/$variant/conf.d/"; done
    sed "s|<include ignore_missing=\"yes\">conf.d</include>|<include ignore_missing=\"yes\">$tmp/$variant/conf.d</include>|" \
        "$system_conf" > "$tmp/$variant/fonts.conf"
    grep -qF "$tmp/$variant/conf.d" "$tmp/$variant/fonts.conf" \
        || { echo "FAIL: $system_conf does not include conf.d as expected" >&2; exit 1; }
done
ln -s "$snippet" "$tmp/with/conf.d/${snippet##*/}"

match() { FONTCONFIG_FILE=$tmp/$1/fonts.conf fc-match "$2"; }
family() { FONTCONFIG_FILE=$tmp/$1/fonts.conf fc-match -f '%{family[0]}' "$2"; }

# As poppler asks (blanks for hyphens, the language of the CID collection), as the PostScript name
# is written on fontconfig's command line, and as a program hands it over whole.
for query in "HeiseiMin W3" "HeiseiMin W3:lang=ja" "HeiseiMin-W3" "HeiseiMin-W3:lang=ja" 'HeiseiMin\-W3:lang=ja'; do
    got=$(family with "$query")
    [ "$got" = IPAPMincho ] || fail "[$query] gives $got"
done
# The fault itself: without the alias the name falls to a Gothic face on this machine.
[ "$(family without "HeiseiMin W3:lang=ja")" != IPAPMincho ] || fail "the system resolves the font by itself; the test proves nothing"

for query in serif sans-serif monospace IPAMincho "VL Gothic" "serif:lang=ja" "sans-serif:lang=ja" "Heisei Kaku Gothic W5:lang=ja"; do
    [ "$(match with "$query")" = "$(match without "$query")" ] \
        || fail "[$query] changed: $(match without "$query") -> $(match with "$query")"
done

# Without IPAPMincho, another Mincho face comes before any Gothic one.
for variant in with without; do
    cat > "$tmp/$variant/conf.d/99-no-ipapmincho.conf" <<'XML'
<?xml version="1.0"?>
<fontconfig><selectfont><rejectfont><pattern>
  <patelt name="family"><string>IPAPMincho</string></patelt>
</pattern></rejectfont></selectfont></fontconfig>
XML
done
# The next Mincho the alias prefers that this machine has (IPAMincho at least, checked above).
next_mincho=
for f in IPAexMincho "Noto Serif CJK JP" HaranoAjiMincho TakaoPMincho "Ume P Mincho" IPAMincho; do
    if [ -n "$(fc-list "$f")" ]; then next_mincho=$f; break; fi
done
[ "$(family with "HeiseiMin W3:lang=ja")" = "$next_mincho" ] \
    || fail "without IPAPMincho the alias gives $(family with "HeiseiMin W3:lang=ja"), not $next_mincho"

if [ $failures -ne 0 ]; then
    echo "$failures failure(s)" >&2
    exit 1
fi
echo "font alias: all checks passed"
