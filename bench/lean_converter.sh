#!/bin/bash
# What a conversion costs as a whole process: the reference case (a new station with five
# transmitters, four pages), paired run by run with /bin/true as the floor, and how time and peak
# memory grow with the number of transmitters.
#
#   bench/lean_converter.sh [build-dir] [runs]
#
# The machine is shared and noisy, so each converter run is timed right after a /bin/true run and
# the figures are ratios to that floor; medians, not means. Peak memory is the maximum resident set
# from /usr/bin/time. A stand-in xdg-open keeps the desktop viewer out of the measurement.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

build=$(bench_build "${1:-}")
runs=${2:-300}
bench_conversions "$build"
cd "$work"

# The new-station fixture with its transmitters repeated until there are n of them.
units() { bench_units "$bench_root/tests/fixtures/d051_individual.xml" "$1" "$2"; }

convert() { "$exe" "$1" -o out.pdf >/dev/null; }
check() {
    "$exe" "$1" -o out.pdf >stdout.txt
    if [[ -s $work/stdout.txt ]] || ! head -c 5 "$work/out.pdf" | grep -q '%PDF-'; then
        echo "the conversion of $1 failed:" >&2; cat "$work/stdout.txt" >&2; exit 1
    fi
}
peak_kib() { /usr/bin/time -f %M "$exe" "$1" -o out.pdf 2>&1 >/dev/null | tail -n1; }

units 5 "$work/five.xml"
check five.xml
pages=$(pdfinfo "$work/out.pdf" 2>/dev/null | sed -n 's/^Pages: *//p')

floor=() wall=() ratio=()
for ((i = 0; i < runs; i++)); do
    t0=$EPOCHREALTIME; /bin/true; t1=$EPOCHREALTIME
    convert five.xml; t2=$EPOCHREALTIME
    f=$(bench_us "$t0" "$t1") w=$(bench_us "$t1" "$t2")
    floor+=("$f") wall+=("$w") ratio+=("$(awk -v w="$w" -v f="$f" 'BEGIN { printf "%.3f", w / f }')")
done
mems=()
for ((i = 0; i < 20; i++)); do mems+=("$(peak_kib five.xml)"); done

echo "reference case: five transmitters, ${pages:-?} pages, $runs paired runs"
printf '  /bin/true median   %8.3f ms\n' "$(printf '%s\n' "${floor[@]}" | bench_median | awk '{ print $1 / 1000 }')"
printf '  Tessvik median     %8.3f ms\n' "$(printf '%s\n' "${wall[@]}" | bench_median | awk '{ print $1 / 1000 }')"
printf '  ratio (median of pairs)  %6.2f x /bin/true\n' "$(printf '%s\n' "${ratio[@]}" | bench_median)"
printf '  peak memory        %8.2f MiB (median of 20)\n' "$(printf '%s\n' "${mems[@]}" | bench_median | awk '{ print $1 / 1024 }')"

echo
echo "growth: transmitters, median wall (ms), ratio to /bin/true, peak memory (MiB)"
for n in 1 10 100 1000; do
    units "$n" "$work/n$n.xml"
    check "n$n.xml"
    reps=$(( n >= 1000 ? 15 : n >= 100 ? 40 : 100 ))
    walls=() ratios=()
    for ((i = 0; i < reps; i++)); do
        t0=$EPOCHREALTIME; /bin/true; t1=$EPOCHREALTIME
        convert "n$n.xml"; t2=$EPOCHREALTIME
        f=$(bench_us "$t0" "$t1") w=$(bench_us "$t1" "$t2")
        walls+=("$w") ratios+=("$(awk -v w="$w" -v f="$f" 'BEGIN { printf "%.3f", w / f }')")
    done
    printf '  %5d  %9.3f  %8.2f  %7.2f\n' "$n" \
        "$(printf '%s\n' "${walls[@]}" | bench_median | awk '{ print $1 / 1000 }')" \
        "$(printf '%s\n' "${ratios[@]}" | bench_median)" \
        "$(peak_kib "n$n.xml" | awk '{ print $1 / 1024 }')"
done
