#!/bin/sh
# Times building the common record of the largest fixture, from process start to exit: wall time
# and peak memory of each run, then the median and the highest of both.
# Usage: bench/reader_bench.sh [build-dir] [runs]
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
runs=${2:-20}
bin=$build/tests/reader/reader_bench
[ -x "$bin" ] || { echo "build the reader_bench target first: ninja -C $build reader_bench" >&2; exit 1; }
fixture=$(ls -S "$here"/tests/fixtures/*.xml | head -n 1)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/data/Tessvik.ini" "$here/data/JichitaiCode.txt" "$work/"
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
