#!/usr/bin/env bash
# Builds everything and runs the whole test suite: ./test.sh [--sanitize]
# --sanitize builds into build-sanitize with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$root"

build=build
options=()
case "${1:-}" in
    "") ;;
    --sanitize) build=build-sanitize; options=(-DTESSVIK_SANITIZE=ON) ;;
    *) echo "Usage: ./test.sh [--sanitize]" >&2; exit 2 ;;
esac

tools/install-deps.sh build launcher tests packaging
cmake -S . -B "$build" -G Ninja "${options[@]}"
cmake --build "$build"

# A short run of every fuzz target on the plain build (TESSVIK_FUZZ_SECONDS=0 skips it); it stops
# here when a target crashes. The suite runs last, so its summary line ends the output.
if [[ "$build" == build && "${TESSVIK_FUZZ_SECONDS:-30}" != 0 ]]; then
    tools/fuzz.sh "${TESSVIK_FUZZ_SECONDS:-30}"
fi
if [[ "$build" == build-sanitize ]]; then
    export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
    export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
fi

# The launcher's tests need an X display; give them a virtual one when there is none.
ctest=(ctest --test-dir "$build" --output-on-failure -j "$(nproc)")
if [[ -z "${DISPLAY:-}" ]] && command -v xvfb-run > /dev/null; then
    exec xvfb-run -a "${ctest[@]}"
fi
exec "${ctest[@]}"
