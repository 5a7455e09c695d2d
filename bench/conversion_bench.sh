#!/bin/bash
# Times one conversion (by default a re-licence, D052), process start to exit, over many runs of
# the real Tessvik in a scratch folder with the installed Tessvik.ini and JichitaiCode.txt beside it.
#
#   bench/conversion_bench.sh [build-dir] [runs] [input]
#
# Wall time is taken around each run with the shell's microsecond clock; peak memory (maximum
# resident set) from /usr/bin/time on a second run of the same conversion. A stand-in xdg-open
# keeps the desktop viewer out of the measurement.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

build=$(bench_build "${1:-}")
runs=${2:-200}
input=$(realpath "${3:-$bench_root/tests/fixtures/d052_0009.xml}")
bench_conversions "$build"
cp "$input" "$work/shinsei.xml"
cd "$work"

# One warm-up run also checks that the conversion succeeds.
"$exe" shinsei.xml -o out.pdf >stdout.txt
if [[ -s stdout.txt ]] || ! head -c 5 out.pdf | grep -q '%PDF-'; then
    echo "the conversion failed:" >&2; cat stdout.txt >&2; exit 1
fi

# /bin/true, timed the same way, shows what merely starting a process costs on the machine as it
# is loaded right now; the goal is for the converter's own figure.
walls=() mems=() bases=()
for ((i = 0; i < runs; i++)); do
    t0=$EPOCHREALTIME
    /bin/true
    t1=$EPOCHREALTIME
    "$exe" shinsei.xml -o out.pdf >/dev/null
    t2=$EPOCHREALTIME
    bases+=("$(bench_us "$t0" "$t1")")
    walls+=("$(bench_us "$t1" "$t2")")
    mems+=("$(/usr/bin/time -f %M "$exe" shinsei.xml -o out.pdf 2>&1 >/dev/null | tail -n1)")
done

summary() {  # unit, values...
    local unit=$1; shift
    printf '%s\n' "$@" | sort -n | awk -v unit="$unit" '
        { v[NR] = $1; sum += $1 }
        END { printf "median %.2f %s, mean %.2f %s, p95 %.2f %s, max %.2f %s\n",
                     v[int((NR + 1) / 2)] / d(unit), unit, sum / NR / d(unit), unit,
                     v[int(NR * 0.95 + 0.5)] / d(unit), unit, v[NR] / d(unit), unit }
        function d(u) { return u == "ms" ? 1000 : 1024 }'
}
echo "conversion, $runs runs of $(basename "$input") ($(stat -c %s "$work/out.pdf") byte PDF, $(pdfinfo "$work/out.pdf" | sed -n "s/^Pages: *//p") pages)"
echo "wall:        $(summary ms "${walls[@]}")"
echo "/bin/true:   $(summary ms "${bases[@]}")"
echo "peak memory: $(summary MB "${mems[@]}")"
