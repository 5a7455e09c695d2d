#!/bin/bash
# Times building the common record of the largest fixture, from process start to exit: wall time
# and peak memory of each run, then the median and the highest of both.
# Usage: bench/reader_bench.sh [build-dir] [runs]
set -eu
. "$(dirname "$0")/lib.sh"

build=$(bench_build "${1:-}")
runs=${2:-20}
bin=$build/bench/reader_bench
bench_need "$bin" "build the reader_bench target first: ninja -C $build reader_bench"
fixture=$(ls -S "$bench_root"/tests/fixtures/*.xml | head -n 1)
bench_scratch
bench_data "$work"
cd "$work"
"$bin" "$fixture"   # once to show what it builds, and to warm the file cache
i=0
while [ "$i" -lt "$runs" ]; do
    /usr/bin/time -f '%e %M' -a -o times.txt "$bin" "$fixture" >/dev/null
    i=$((i + 1))
done
echo "fixture: $(basename "$fixture"), $runs runs"
sort -n times.txt | awk '{ w[NR] = $1 } END { printf "wall seconds: median %s, max %s\n", w[int((NR + 1) / 2)], w[NR] }'
sort -n -k2 times.txt | awk '{ m[NR] = $2 } END { printf "peak KB: median %s, max %s\n", m[int((NR + 1) / 2)], m[NR] }'
