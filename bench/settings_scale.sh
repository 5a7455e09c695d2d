#!/usr/bin/env bash
# What a large settings file costs a run: code-table and model-table lookups when 100,000 model
# tables stand before the code tables, and the save at the end of a run (read, lock, fresh
# reading, write) on a settings file of about 10 MB.
#
#   bench/settings_scale.sh [path/to/Tessvik] [runs]
#
# Scenarios, each the median wall time of `runs` runs (default 5), process start to exit:
#   - a change application (D053) of 2,000 transmitters, with the delivered settings;
#   - the same with 100,000 model-table sections before the code tables, and a model table of
#     2,000 units for the application's licence;
#   - a run that stops at error 3 (only reading and saving the settings) on that large file.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

bin=$(bench_converter_at "${1:-}")
runs="${2:-5}"

bench_scratch
bench_no_viewer

# The change fixture's transmitters repeated until there are 2,000, numbered 1 to 2,000.
bench_units "$bench_root/tests/fixtures/d053_change.xml" 2000 "$work/units.xml" numbered

# 100,000 model tables of other licences, then the delivered file, then a model table of 2,000
# units for the application's licence.
/usr/bin/python3 - "$bench_root/data/Tessvik.ini" "$work/large.ini" <<'PY'
import sys
delivered = open(sys.argv[1], encoding="utf-8-sig").read()
with open(sys.argv[2], "w", encoding="utf-8", newline="") as out:
    out.write("\ufeff")
    for i in range(100000):
        out.write("[関ア第%d号]\r\nunit1=RIG-%d\r\ncomment1=HF\r\n\r\n" % (200000 + i, i))
    out.write(delivered.replace("\n", "\r\n") if "\r\n" not in delivered else delivered)
    out.write("\r\n[関ア第654321号]\r\n")
    for n in range(1, 2001):
        out.write("unit%d=MODEL-%d\r\ncomment%d=note %d\r\n" % (n, n, n, n))
    out.write("\r\n")
PY

# Median wall time in milliseconds of `runs` runs of the converter in folder $1 with arguments $2...
median_ms() {
    local dir="$1"
    shift
    local times=()
    for ((i = 0; i < runs; i++)); do
        cp "$dir/Tessvik.ini.start" "$dir/Tessvik.ini"
        local start end
        start=$(date +%s%N)
        (cd "$dir" && "$bin" "$@" > /dev/null 2>&1) || true
        end=$(date +%s%N)
        times+=($(((end - start) / 1000000)))
    done
    printf '%s\n' "${times[@]}" | bench_median
}

scenario() {
    local name="$1" ini="$2"
    shift 2
    local dir="$work/$(echo "$name" | tr -c 'a-z0-9' '_')"
    mkdir -p "$dir"
    cp "$ini" "$dir/Tessvik.ini.start"
    cp "$bench_root/data/JichitaiCode.txt" "$work/units.xml" "$dir/"
    cp "$ini" "$dir/Tessvik.ini"
    (cd "$dir" && "$bin" "$@" > "$dir/stdout.txt" 2>&1) || true  # warm the page cache; show errors
    printf '%-62s %8s ms   %s\n' "$name" "$(median_ms "$dir" "$@")" "$(head -c 60 "$dir/stdout.txt" | tr '\n' ' ')"
}

echo "$runs runs per scenario (median), $(nproc) cores, load $(cut -d' ' -f1 /proc/loadavg);" \
    "large settings file: $(du -h "$work/large.ini" | cut -f1)"
scenario "2,000 transmitters, delivered settings" "$bench_root/data/Tessvik.ini" units.xml -o out.pdf
scenario "2,000 transmitters, 100,000 sections before the code tables" "$work/large.ini" units.xml -o out.pdf
scenario "error 3 on the large settings file (read, save)" "$work/large.ini" missing.zip -o out.pdf
