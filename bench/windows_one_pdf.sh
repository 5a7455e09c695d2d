#!/bin/bash
# Converters side by side writing one PDF under Wine: every run must finish (status 0, no Error=
# line), and the folder must hold nothing afterwards that was not there before but that PDF and
# the settings lock. The Windows test (TenConvertersWritingOnePdfAllFinish) runs three rounds;
# this runs the full count and says how long it took.
#
#   bench/windows_one_pdf.sh [build-dir] [rounds] [writers]      (default 30 rounds of 10)
#
# Needs tools/build-windows.sh to have run (build-windows/) and the Linux build's tests
# (win_helper.exe, whose "record" stands in for the PDF viewer). Ends with 1 when a run was lost.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

build=$(bench_build "${1:-}")
rounds=${2:-30}
writers=${3:-10}
win_exe=$bench_root/build-windows/cmake/converter/Tessvik.exe
helper=$build/tests/windows/win_helper.exe
bench_need "$win_exe" "no Tessvik.exe at $win_exe (run tools/build-windows.sh first)"
[[ -f $helper ]] || { echo "no $helper (build the tests first)" >&2; exit 1; }
eval "$("$bench_root/tests/windows/setup-wine.sh" "$bench_root/build-windows" "$win_exe" "$helper")"
bench_scratch
bench_on_exit() { wineserver -k 2>/dev/null || true; }
mkdir -p "$work/box" "$work/out"
bench_data "$work/box"
for ((i = 0; i < writers; i++)); do cp "$bench_root/examples/shinsei.zip" "$work/box/a$i.zip"; done
export TESSVIK_OPENED_LOG=$work/opened.log
before=$(ls -A "$work/box")

cd "$work/box"
lost=0
t0=$EPOCHREALTIME
for ((round = 1; round <= rounds; round++)); do
    pids=()
    for ((i = 0; i < writers; i++)); do
        wine "$win_exe" "a$i.zip" -o same.pdf > "$work/out/$i" 2> "$work/out/$i.err" &
        pids+=($!)
    done
    for ((i = 0; i < writers; i++)); do
        status=0
        wait "${pids[i]}" || status=$?
        if [[ $status != 0 || -s $work/out/$i ]]; then
            lost=$((lost + 1))
            echo "round $round, run $i: status $status $(cat "$work/out/$i" "$work/out/$i.err")"
        fi
    done
done
t1=$EPOCHREALTIME

left=$(comm -13 <(echo "$before") <(ls -A | grep -vx -e same.pdf -e .Tessvik.ini.lock) || true)
head -c 5 same.pdf | grep -q '%PDF-' || { echo "same.pdf is no PDF" >&2; lost=$((lost + 1)); }
echo "$writers converters x $rounds rounds writing one PDF: $lost of $((writers * rounds)) runs lost," \
    "$(bench_us "$t0" "$t1" | awk '{ printf "%.1f", $1 / 1e6 }') s"
[[ -z $left ]] || { echo "left in the folder: $left"; lost=$((lost + 1)); }
[[ $lost == 0 ]]
