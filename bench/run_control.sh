#!/usr/bin/env bash
# Times the converter's error path (settings read, command line, input check, settings written
# back) and a settings round trip on a 2,000-line settings file, over many runs.
#   bench/run_control.sh [path/to/Tessvik] [runs]
# Prints, per scenario, the mean wall time per run (/usr/bin/time around the whole loop) and the
# largest peak memory of a single run (/usr/bin/time around each run).
set -euo pipefail
. "$(dirname "$0")/lib.sh"

bin=$(bench_converter_at "${1:-}")
runs="${2:-500}"

bench_scratch

# A 2,000-line settings file: the code tables of data/ plus model tables of many licences.
big="$work/big.ini"
cp "$bench_root/data/Tessvik.ini" "$big"
lines=$(wc -l < "$big")
n=0
while ((lines < 2000)); do
    n=$((n + 1))
    printf '[関ア第%d号]\r\n' "$n" >> "$big"
    for u in 1 2 3 4 5 6 7 8; do printf 'unit%d=IC-%d%d\r\ncomment%d=HF %d\r\n' "$u" "$n" "$u" "$u" "$u" >> "$big"; done
    printf '\r\n' >> "$big"
    lines=$((lines + 18))
done

scenario() {
    local name="$1" ini="$2"
    shift 2
    local dir="$work/$name"
    mkdir -p "$dir"
    cp "$ini" "$dir/Tessvik.ini"
    cd "$dir"
    "$bin" "$@" > /dev/null 2>&1 || true  # warm the page cache
    local total
    total=$(/usr/bin/time -f "%e" bash -c 'for ((i = 0; i < '"$runs"'; i++)); do "$0" "$@" > /dev/null 2>&1; done' "$bin" "$@" 2>&1 >/dev/null | tail -n 1)
    local peak=0 kb
    for ((i = 0; i < 50; i++)); do
        kb=$(/usr/bin/time -f "%M" "$bin" "$@" 2>&1 > /dev/null | tail -n 1)
        ((kb > peak)) && peak=$kb
    done
    awk -v name="$name" -v lines="$(wc -l < "$dir/Tessvik.ini")" -v total="$total" -v runs="$runs" -v peak="$peak" \
        'BEGIN { printf "%-44s %4d lines  %6.2f ms/run  peak %5.1f MB\n", name, lines, total * 1000 / runs, peak / 1024 }'
    cd "$work"
}

echo "$runs runs per scenario, $(nproc) cores, load $(cut -d' ' -f1 /proc/loadavg)"
# What merely starting a process costs on this machine right now, for comparison.
t=$(/usr/bin/time -f "%e" bash -c 'for ((i = 0; i < '"$runs"'; i++)); do /bin/true; done' 2>&1 | tail -n 1)
awk -v t="$t" -v runs="$runs" 'BEGIN { printf "%-44s            %6.2f ms/run\n", "baseline: /bin/true", t * 1000 / runs }'
scenario "error 3 (missing input), delivered settings" "$bench_root/data/Tessvik.ini" missing.zip -o out.pdf -b
scenario "error 1 (no arguments), delivered settings" "$bench_root/data/Tessvik.ini"
scenario "error 3, 2,000-line settings round trip" "$big" missing.zip -o out.pdf -b
