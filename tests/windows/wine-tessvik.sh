#!/bin/sh
# Stands for the Linux binary in the end-to-end tests (their TESSVIK_BIN): runs Tessvik.exe under
# Wine in the same folder with the same arguments and environment. The PDF association of the
# Wine prefix (tests/windows/setup-wine.sh) records each open in the log the test sandbox reads,
# which lies beside the sandbox's folder of stand-ins, the first entry of PATH.
bin=${PATH%%:*}
TESSVIK_OPENED_LOG="$(dirname "$bin")/opened.log"
export TESSVIK_OPENED_LOG
# The output goes through files: a process Wine starts on the way (its desktop process) keeps the
# standard output and error it was given for as long as it lives.
# Wine turns the arguments and the Unix file names into UTF-16 by the locale's character set;
# the tests' sandboxes take the locale away (it is their choice of language), and without one
# every Japanese name would arrive garbled, as no Windows would pass it.
[ -n "${LC_ALL:-}${LC_CTYPE:-}" ] || export LC_CTYPE=C.UTF-8
out=$(mktemp) err=$(mktemp)
wine "$TESSVIK_WINDOWS_EXE" "$@" > "$out" 2> "$err"
status=$?
# The shell starts the association's program and returns; wait until it has recorded the open.
while pgrep -f 'win_helper.exe record' > /dev/null; do sleep 0.02; done
cat "$out"
cat "$err" >&2
rm -f "$out" "$err"
exit $status
