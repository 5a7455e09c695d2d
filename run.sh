#!/usr/bin/env bash
# Converts one saved e-application into a PDF: ./run.sh [application.zip|.xml]
# Installs only the packages that building the converter needs, builds it alone into ./build-run,
# and converts inside ./work, which keeps its own Tessvik.ini and JichitaiCode.txt between runs
# (copied from data/ only when missing there). ./test.sh installs and builds everything else.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# The arguments first, so that a mistyped name does not wait for the build.
if (($# > 1)); then
    echo "Usage: ./run.sh [application.zip|.xml]" >&2
    exit 2
fi
input="${1:-$root/examples/shinsei.zip}"
if [[ ! -f "$input" ]]; then
    if (($# == 0)); then
        echo "The example application examples/shinsei.zip is not there yet." >&2
        echo "Give a saved application instead: ./run.sh path/to/application.zip" >&2
    else
        echo "No such file: $input" >&2
    fi
    exit 2
fi
input="$(realpath "$input")"

"$root/tools/install-deps.sh" build
build="$root/build-run"
mkdir -p "$build"
log="$build/run-build.log"
# Optimised for size and without debug information: a third less compiling than the tested build,
# which matters on a first run; the program converts the same.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DTESSVIK_BUILD_LAUNCHER=OFF \
    -DTESSVIK_BUILD_TESTS=OFF > "$log" 2>&1 \
    || { cat "$log" >&2; echo "Configuring the build failed." >&2; exit 1; }
cmake --build "$build" --target Tessvik >> "$log" 2>&1 \
    || { tail -n 40 "$log" >&2; echo "Building Tessvik failed (see $log)." >&2; exit 1; }

work="$root/work"
mkdir -p "$work"
for f in Tessvik.ini JichitaiCode.txt; do
    if [[ ! -e "$work/$f" && -e "$root/data/$f" ]]; then cp "$root/data/$f" "$work/$f"; fi
done

name="$(basename "$input")"
pdf="$work/${name%.*}.pdf"
set +e
report="$(cd "$work" && "$build/converter/Tessvik" "$input" -o "$pdf" -b)"
status=$?
set -e
[[ -n "$report" ]] && echo "$report"

if ((status != 0)) || grep -q '^Error=' <<< "$report" || grep -q '\[ERROR\]' "$work/Tessvik.ini" 2> /dev/null; then
    echo "The conversion did not succeed; the converter's report is above (settings: $work/Tessvik.ini)." >&2
    exit 1
fi
echo "PDF: $pdf"
