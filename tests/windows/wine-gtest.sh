#!/bin/sh
# Runs a GoogleTest program of the Windows build under Wine:
#   wine-gtest.sh PROGRAM [ARGUMENT...]
# PROGRAM is relative to the Windows build's CMake folder, the one that holds the Tessvik.exe the
# Windows leg names (tests/windows/setup-wine.sh). Skipped (77) without the Windows leg.
[ -n "${TESSVIK_WINDOWS_EXE:-}" ] || exit 77
program="$(dirname "$(dirname "$TESSVIK_WINDOWS_EXE")")/$1"
shift
[ -f "$program" ] || { echo "$program is missing: tools/build-windows.sh builds it"; exit 1; }
# Wine turns the arguments and the Unix file names into UTF-16 by the locale's character set;
# the tests' sandboxes take the locale away (it is their choice of language), and without one
# every Japanese name would arrive garbled, as no Windows would pass it.
[ -n "${LC_ALL:-}${LC_CTYPE:-}" ] || export LC_CTYPE=C.UTF-8
# The output goes through files: a process Wine starts on the way keeps the standard output and
# error it was given for as long as it lives.
out=$(mktemp) err=$(mktemp)
wine "$program" "$@" > "$out" 2> "$err"
status=$?
cat "$out"
cat "$err" >&2
# A filter that matches nothing passes in GoogleTest: a program older than its sources.
if grep -q '^\[==========\] Running 0 tests' "$out"; then
    echo "no test ran: rebuild with tools/build-windows.sh"
    status=1
fi
rm -f "$out" "$err"
exit $status
