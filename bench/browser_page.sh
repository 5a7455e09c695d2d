#!/bin/bash
# The browser page (tools/build-browser.sh's build-browser/tessvik-<version>.html): its size, raw
# and gzipped (goal: at most 1.5 MB), its time to ready from file:// in Debian's Chromium, and a
# conversion of the example as the page does it, from the file chosen to its PDF shown
# (bench/browser_page.cjs). How a conversion in wasm compares with the native one is
# bench/browser_converter.sh's (goal: at most 2x).
#
#   bench/browser_page.sh [loads] [conversions]
set -euo pipefail
. "$(dirname "$0")/lib.sh"

loads=${1:-20}
conversions=${2:-40}
version=$(sed -n 's/^project(Tessvik VERSION \([0-9.]*\).*/\1/p' "$bench_root/CMakeLists.txt")
page=$bench_root/build-browser/tessvik-$version.html
npm=$bench_root/build-browser/npm/node_modules
[[ -f $page ]] || { echo "no $page (run tools/build-browser.sh first)" >&2; exit 1; }
[[ -d $npm ]] || { echo "no $npm (tests/browser/install-npm.sh $bench_root/build-browser/npm)" >&2; exit 1; }

raw=$(wc -c < "$page")
gz=$(gzip -9c "$page" | wc -c)
awk -v r="$raw" -v g="$gz" 'BEGIN { printf "tessvik-'"$version"'.html: %d bytes (%.2f MB; goal: at most 1.5 MB), %d gzipped\n", r, r / 1e6, g }'
echo "in Chromium from file://, median (fastest) in ms:"
NODE_PATH=$npm node "$bench_root/bench/browser_page.cjs" "$page" "$loads" "$conversions" \
    "$bench_root/examples/shinsei.zip" | while read -r what times; do
    case $what in
        ready) echo "  ready, from the navigation's start ($loads loads, each in a fresh profile): $times" ;;
        convert) echo "  the example converted, from choosing it to its PDF shown ($conversions times): $times" ;;
    esac
done
