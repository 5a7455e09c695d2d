#!/bin/bash
# What a conversion costs in the browser build against the Linux build, in the same run: the
# conversion proper, one after another in one process (bench/conversion_steps_bench.cpp), natively
# on the example, and in wasm on the same example held in memory as a page holds its files, in
# Debian's Chromium (bench/browser_conversion.cjs) and under node. Three rounds taken in turn, so
# that a busy machine weighs on all alike; the medians of each round and the ratios to Linux (goal:
# at most 2 in Chromium). Also the size of the page's library.
#
#   bench/browser_converter.sh [build-dir] [runs]
#
# Needs tools/build-browser.sh to have run (build-browser/) and the Linux build's bench programs.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

build=$(bench_build "${1:-}")
runs=${2:-500}
native=$build/bench/conversion_steps_bench
wasm=$bench_root/build-browser/cmake/bench/wasm/conversion_steps_bench.js
web=$bench_root/build-browser/cmake/bench/wasm/conversion_steps_bench_web.js
npm=$bench_root/build-browser/npm/node_modules
library=$bench_root/build-browser/tessvik-wasm.js
bench_need "$native" "no $native (build the Linux build first)"
[[ -f $wasm && -f $web && -f $library ]] || { echo "no browser build (run tools/build-browser.sh first)" >&2; exit 1; }
[[ -d $npm ]] || { echo "no $npm (tests/browser/install-npm.sh $bench_root/build-browser/npm)" >&2; exit 1; }
bench_scratch
bench_data "$work"
cp "$bench_root/examples/shinsei.zip" "$work/"
cd "$work"

echo "the example application, $runs conversions a round after as many unmeasured, median (fastest) in ms"
chromium=() node=()
for round in 1 2 3; do
    read -r nm nf < <("$native" shinsei.zip "$runs")
    read -r cm cf < <(NODE_PATH=$npm node "$bench_root/bench/browser_conversion.cjs" "$web" "$runs")
    read -r wm wf < <(node "$wasm" shinsei.zip "$runs")
    chromium+=("$(awk -v w="$cm" -v n="$nm" 'BEGIN { printf "%.2f", w / n }')")
    node+=("$(awk -v w="$wm" -v n="$nm" 'BEGIN { printf "%.2f", w / n }')")
    awk -v r="$round" -v nm="$nm" -v nf="$nf" -v cm="$cm" -v cf="$cf" -v wm="$wm" -v wf="$wf" 'BEGIN {
        printf "  round %d: Linux %6.3f (%6.3f)   Chromium %6.3f (%6.3f)   node %6.3f (%6.3f)\n", r,
            nm / 1000, nf / 1000, cm / 1000, cf / 1000, wm / 1000, wf / 1000 }'
done
echo "  wasm against Linux, median of the rounds: Chromium $(printf '%s\n' "${chromium[@]}" | bench_median)" \
    "(goal: at most 2), node $(printf '%s\n' "${node[@]}" | bench_median)"
raw=$(wc -c < "$library")
gz=$(gzip -9c "$library" | wc -c)
awk -v r="$raw" -v g="$gz" 'BEGIN { printf "tessvik-wasm.js, the page'"'"'s library with the wasm inside: %d bytes, %d gzipped (the page: at most 1.5 MB)\n", r, g }'
fonts=$(cat "$bench_root"/build-browser/fonts/*.ttf | wc -c)
echo "the rare-kanji font files a page carries beside it: $fonts bytes ($(( (fonts + 2) / 3 * 4 )) as base64)"
