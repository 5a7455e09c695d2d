#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer into
# build-fuzz and runs each for a number of seconds on a scratch copy of its seed corpus.
#   tools/fuzz.sh [seconds] [target...]     seconds per target, default 30; targets default to all:
#   settings memini convert document zip_member
# Prints executions and seconds per target. Exits non-zero when a target crashed, hung or leaked;
# the input that did it is kept in build-fuzz/findings/<target>/ (add it to tests/fixtures/hostile/).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-30}"
shift || true
targets=("$@")
((${#targets[@]})) || targets=(settings memini convert document zip_member)
build="$root/build-fuzz"

# clang and its runtime libraries (libFuzzer, the sanitizers) are in the package list.
"$root/tools/install-deps.sh" build launcher tests

mkdir -p "$build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DTESSVIK_FUZZ=ON -DTESSVIK_BUILD_TESTS=OFF > "$build/configure.log" 2>&1 ||
    { cat "$build/configure.log"; exit 1; }
ninja -C "$build" -j2 "${targets[@]/#/fuzz_}"

# Leaks are faults; a conversion that takes more than 10 s counts as a hang.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
failed=0
summary=()
for target in "${targets[@]}"; do
    work="$build/corpus/$target"
    findings="$build/findings/$target"
    mkdir -p "$work" "$findings"
    options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
             -artifact_prefix="$findings/")
    [[ -f "$root/fuzz/$target.dict" ]] && options+=(-dict="$root/fuzz/$target.dict")
    log="$build/fuzz_$target.log"
    start=$(date +%s%N)
    status=0
    # New inputs go to the scratch folder; the seeds kept in the tree and those the build made from
    # the fixtures and data are only read.
    corpora=("$work")
    for seeds in "$root/fuzz/corpus/$target" "$build/fuzz/seeds/$target"; do
        [[ -d "$seeds" ]] && corpora+=("$seeds")
    done
    "$build/fuzz/fuzz_$target" "${options[@]}" "${corpora[@]}" > "$log" 2>&1 || status=$?
    ms=$((($(date +%s%N) - start) / 1000000))
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    line=$(printf '%-10s %10s executions in %d.%d s' "$target" "${runs:-?}" $((ms / 1000)) $((ms % 1000 / 100)))
    if ((status != 0)); then
        failed=1
        line+="  FAILED (exit $status), see $log and $findings"
        tail -40 "$log"
    else
        line+="  no crashes"
    fi
    summary+=("$line")
    echo "$line"
done
echo
printf '%s\n' "${summary[@]}"
exit $failed
