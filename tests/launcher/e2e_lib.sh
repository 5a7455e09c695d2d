# Sourced by the launcher's end-to-end scripts: a scratch folder $work, the processes started
# (their ids in $pids) ended and the folder removed on exit, and fail. A recording stand-in for
# xdg-open comes first on PATH: the converter opens every PDF it makes, and a real viewer would
# come up on the test's display over the windows the script clicks in.
work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2> /dev/null || true; done
    wait 2> /dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
mkdir -p "$work/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$*" >> "%s/opened.log"\n' "$work" > "$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"
