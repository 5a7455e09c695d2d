#!/usr/bin/env bash
# Builds everything and runs the whole test suite: ./test.sh [--sanitize]
# --sanitize builds into build-sanitize with AddressSanitizer and UndefinedBehaviorSanitizer.
# After the Linux suite, the Windows leg builds the Windows ZIP (tools/build-windows.sh) and runs
# the converter's end-to-end tests against Tessvik.exe under Wine; TESSVIK_WINDOWS=0 skips it.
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

windows=${TESSVIK_WINDOWS:-1}
[[ "$build" == build ]] || windows=0
groups=(build launcher tests packaging)
[[ "$windows" == 0 ]] || groups+=(windows)
tools/install-deps.sh "${groups[@]}"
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
linux=("${ctest[@]}" -LE windows)
if [[ -z "${DISPLAY:-}" ]] && command -v xvfb-run > /dev/null; then
    linux=(xvfb-run -a "${linux[@]}")
fi
[[ "$windows" == 0 ]] && exec "${linux[@]}"
status=0
"${linux[@]}" || status=$?

# The Windows leg, in a Wine prefix of the build folder with one wineserver for the whole leg; its
# CTest summary ends the output.
tools/build-windows.sh
eval "$(tests/windows/setup-wine.sh "$root/build-windows" "$root/build-windows/cmake/converter/Tessvik.exe" \
    "$root/$build/tests/windows/win_helper.exe")"
trap 'wineserver -k 2> /dev/null || true' EXIT
"${ctest[@]}" -L windows || status=$?
exit "$status"
