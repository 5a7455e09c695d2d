#!/usr/bin/env bash
# Renders one page of each form from the fixtures into docs/ for the README.
# Usage: tools/render-doc-pages.sh [build-dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin="$(realpath "${1:-$root/build}")/converter/Tessvik"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cp "$root/data/Tessvik.ini" "$root/data/JichitaiCode.txt" "$work/"
# A model table for the change application's licence, so its design sheet shows model names.
printf '[関ア第654321号]\r\nunit1=TX-100\r\ncomment1=HF 100W\r\nunit2=TX-50V\r\n\r\n' >> "$work/Tessvik.ini"
mkdir -p "$work/bin" && printf '#!/bin/sh\nexit 0\n' > "$work/bin/xdg-open" && chmod +x "$work/bin/xdg-open"

render() {  # fixture, page, picture name
    cp "$root/tests/fixtures/$1.xml" "$work/"
    (cd "$work" && PATH="$work/bin:$PATH" "$bin" "$1.xml" >/dev/null)
    pdftoppm -png -r 60 -f "$2" -l "$2" -singlefile "$work/$1.pdf" "$root/docs/$3"
}
render d051_individual 1 page-d051-cover
render d051_individual 2 page-d051-statement
render d053_change 1 page-d053-cover
render d053_change 3 page-d053-design
render d052_0009 1 page-d052
render d055_individual 1 page-d055
ls -1 "$root"/docs/page-*.png
