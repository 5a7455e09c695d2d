#!/usr/bin/env bash
# Builds everything and runs the whole test suite: ./test.sh [--sanitize]
# --sanitize builds into build-sanitize with AddressSanitizer and UndefinedBehaviorSanitizer.
# The Windows leg builds the Windows ZIP (tools/build-windows.sh) and runs the Windows programs'
# tests under Wine in the same CTest run; TESSVIK_WINDOWS=0 skips it. The browser leg builds the
# converter for wasm (tools/build-browser.sh) and runs its tests under node and in Chromium in the
# same run; TESSVIK_BROWSER=0 skips it.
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
browser=${TESSVIK_BROWSER:-1}
[[ "$build" == build ]] || { windows=0; browser=0; }
groups=(build launcher tests packaging)
[[ "$windows" == 0 ]] || groups+=(windows)
[[ "$browser" == 0 ]] || groups+=(browser)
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

# The launcher's tests and the Windows programs under Wine need an X display: a virtual one when
# there is none, for the whole run.
cleanup=()
trap 'for c in "${cleanup[@]}"; do eval "$c"; done' EXIT
if [[ -z "${DISPLAY:-}" ]] && command -v Xvfb > /dev/null; then
    n=90
    while [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp > /dev/null 2>&1 &
    cleanup+=("kill $! 2> /dev/null || true")
    export DISPLAY=":$n"
    for _ in $(seq 100); do xdpyinfo > /dev/null 2>&1 && break; sleep 0.1; done
fi

# The Windows leg: the Windows ZIP (tools/build-windows.sh) and a Wine prefix of the build folder
# with one wineserver for the whole run; its tests carry the label "windows".
skipped=()
if [[ "$windows" == 0 ]]; then
    skipped+=(windows)
else
    tools/build-windows.sh
    eval "$(tests/windows/setup-wine.sh "$root/build-windows" "$root/build-windows/cmake/converter/Tessvik.exe" \
        "$root/$build/tests/windows/win_helper.exe")"
    cleanup+=("wineserver -k 2> /dev/null || true")
fi

# The browser leg: the converter built for wasm, and the npm packages that drive Chromium
# (tests/browser/install-npm.sh); its tests carry the label "browser" and find the build through
# TESSVIK_BROWSER_DIR.
if [[ "$browser" == 0 ]]; then
    skipped+=(browser)
else
    tools/build-browser.sh
    tests/browser/install-npm.sh "$root/build-browser/npm"
    export TESSVIK_BROWSER_DIR="$root/build-browser"
fi

# One CTest run for everything, so that its summary line ends the output.
labels=()
((${#skipped[@]} == 0)) || labels=(-LE "^($(IFS='|'; echo "${skipped[*]}"))\$")
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "${labels[@]}"
