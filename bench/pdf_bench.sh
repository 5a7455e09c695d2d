#!/bin/bash
# Builds and writes a three-page, 120-row document RUNS times, each a fresh process under
# /usr/bin/time, and prints wall time and peak memory (min, median, max). Wall time is taken in
# nanoseconds around the /usr/bin/time call, so it includes that wrapper's own start: an upper
# bound of the program's time from process start to exit.
# Usage: bench/pdf_bench.sh [build-dir] [runs]
set -eu
. "$(dirname "$0")/lib.sh"

BUILD=${1:-build}
RUNS=${2:-200}
BIN="$BUILD/bench/pdf_bench"
bench_need "$BIN" "build the pdf_bench target first: ninja -C $BUILD pdf_bench"
bench_scratch

"$BIN" "$work/warm.pdf"  # page cache and dynamic loader warmed once

# measure LABEL COMMAND...: RUNS fresh processes, then the summary line for LABEL.
measure() {
    label=$1
    shift
    : > "$work/times"
    i=0
    while [ "$i" -lt "$RUNS" ]; do
        t0=$(date +%s%N)
        /usr/bin/time -f "%M" -o "$work/mem" "$@"
        t1=$(date +%s%N)
        echo "$(( (t1 - t0) / 1000 )) $(cat "$work/mem")" >> "$work/times"
        i=$((i + 1))
    done
    wall=$(sort -n -k1 "$work/times" | awk '{ t[NR] = $1 / 1000 } END { printf "min %.2f median %.2f max %.2f", t[1], t[int((NR + 1) / 2)], t[NR] }')
    rss=$(sort -n -k2 "$work/times" | awk '{ m[NR] = $2 } END { printf "min %d median %d max %d", m[1], m[int((NR + 1) / 2)], m[NR] }')
    echo "$label: wall ms $wall | peak RSS KiB $rss"
}

echo "runs: $RUNS  load: $(cut -d' ' -f1-3 /proc/loadavg)"
# The same measurement of a program that does nothing: the machine's floor for one process.
measure "/bin/true (floor)" /bin/true
measure "pdf_bench" "$BIN" "$work/bench.pdf"
echo "pdf: $(stat -c %s "$work/bench.pdf") bytes"
