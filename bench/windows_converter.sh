#!/bin/bash
# What a conversion costs on Windows, as far as Wine can tell: Tessvik.exe against a trivial
# Windows program (the tests' helper with no arguments, which returns at once) under the same
# Wine, paired run by run, next to the Linux binary against /bin/true.
#
#   bench/windows_converter.sh [build-dir] [runs]
#
# Needs tools/build-windows.sh to have run (build-windows/) and the Linux build's tests
# (win_helper.exe). Uses the Wine prefix of build-windows/ with one persistent wineserver, so a
# start costs what it costs once Wine is up. Medians of the paired ratios, as in lean_converter.sh.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

build=$(bench_build "${1:-}")
runs=${2:-40}
bench_conversions "$build"
win_exe=$bench_root/build-windows/cmake/converter/Tessvik.exe
helper=$build/tests/windows/win_helper.exe
bench_need "$win_exe" "no Tessvik.exe at $win_exe (run tools/build-windows.sh first)"
[[ -f $helper ]] || { echo "no $helper (build the tests first)" >&2; exit 1; }
eval "$("$bench_root/tests/windows/setup-wine.sh" "$bench_root/build-windows" "$win_exe" "$helper")"
bench_on_exit() { wineserver -k 2>/dev/null || true; }
cd "$work"
cp "$bench_root/examples/shinsei.zip" .

# pairs FLOOR... -- RUN...: median of the floor, of the run, and of the paired ratios, in ms.
pairs() {
    local floor=() run=() ratio=() i f w t0 t1 t2 split
    for ((split = 1; split <= $#; split++)); do [[ ${!split} == -- ]] && break; done
    local -a floorcmd=("${@:1:split-1}") runcmd=("${@:split+1}")
    for ((i = 0; i < runs; i++)); do
        t0=$EPOCHREALTIME; "${floorcmd[@]}" >/dev/null 2>&1; t1=$EPOCHREALTIME
        "${runcmd[@]}" >/dev/null 2>&1; t2=$EPOCHREALTIME
        f=$(bench_us "$t0" "$t1") w=$(bench_us "$t1" "$t2")
        floor+=("$f") run+=("$w") ratio+=("$(awk -v w="$w" -v f="$f" 'BEGIN { printf "%.3f", w / f }')")
    done
    printf '%s %s %s\n' "$(printf '%s\n' "${floor[@]}" | bench_median | awk '{ print $1 / 1000 }')" \
        "$(printf '%s\n' "${run[@]}" | bench_median | awk '{ print $1 / 1000 }')" \
        "$(printf '%s\n' "${ratio[@]}" | bench_median)"
}

read -r lf lw lr < <(pairs /bin/true -- "$exe" shinsei.zip -o linux.pdf)
read -r wf ww wr < <(pairs wine "$helper" -- wine "$win_exe" shinsei.zip -o windows.pdf)
head -c 5 windows.pdf | grep -q '%PDF-' || { echo "no PDF from Tessvik.exe" >&2; exit 1; }

echo "the example application, $runs paired runs each"
printf '  Linux:   /bin/true %8.3f ms   Tessvik     %8.3f ms   ratio %6.2f\n' "$lf" "$lw" "$lr"
printf '  Windows: helper    %8.3f ms   Tessvik.exe %8.3f ms   ratio %6.2f   (both under Wine)\n' "$wf" "$ww" "$wr"
