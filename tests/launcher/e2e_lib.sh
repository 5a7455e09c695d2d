# Sourced by the launcher's end-to-end scripts: a scratch folder $work, the processes started
# (their ids in $pids) ended and the folder removed on exit, and fail.
work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2> /dev/null || true; done
    wait 2> /dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
