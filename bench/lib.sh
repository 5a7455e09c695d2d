# The setup the timing scripts share; sourced by them (bash), never run by itself.
#
#   . "$(dirname "$0")/lib.sh"

bench_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# bench_build [dir]: the build folder as an absolute path (default: build/ of the tree).
bench_build() { (cd "${1:-$bench_root/build}" && pwd); }

# bench_need FILE MESSAGE: stops with the message unless FILE is there and executable.
bench_need() {
    [[ -x $1 ]] || { echo "$2" >&2; exit 1; }
}

# bench_converter BUILD: sets exe to the converter of the build and checks what the converter
# benchmarks need.
bench_converter() {
    exe=$1/converter/Tessvik
    bench_need "$exe" "no Tessvik at $exe (build it first)"
    bench_need /usr/bin/time "/usr/bin/time is missing (apt-get install time)"
}

# bench_converter_at [path]: the converter named on the command line (default: the one of build/),
# as an absolute path; stops when there is none.
bench_converter_at() {
    local bin
    bin=$(realpath -m "${1:-$bench_root/build/converter/Tessvik}")
    bench_need "$bin" "No converter at $bin; build first (./test.sh)."
    echo "$bin"
}

# bench_conversions BUILD: bench_converter, then a scratch folder ($work) holding the installed
# data files, with the stand-in viewer on the PATH: what every converter benchmark starts from.
bench_conversions() {
    bench_converter "$1"
    bench_scratch
    bench_data "$work"
    bench_no_viewer
}

# bench_scratch: a scratch folder in $work, removed on exit together with the X server that
# bench_xvfb started; a script's own bench_on_exit, when it has one, runs first.
bench_scratch() {
    work=$(mktemp -d)
    trap bench_cleanup EXIT
}
bench_cleanup() {
    if declare -F bench_on_exit >/dev/null; then bench_on_exit || true; fi
    if [[ -n ${xvfb:-} ]]; then kill "$xvfb" 2>/dev/null || true; fi
    rm -rf "$work"
}

# bench_data DIR: the installed Tessvik.ini and JichitaiCode.txt, copied into DIR.
bench_data() { cp "$bench_root/data/Tessvik.ini" "$bench_root/data/JichitaiCode.txt" "$1/"; }

# bench_no_viewer: a stand-in xdg-open first on the PATH keeps the desktop viewer out of the
# measurement.
bench_no_viewer() {
    mkdir -p "$work/bin"
    printf '#!/bin/sh\nexit 0\n' >"$work/bin/xdg-open"
    chmod +x "$work/bin/xdg-open"
    export PATH="$work/bin:$PATH"
}

# bench_units FIXTURE N OUT [numbered]: the application fixture with its transmitters repeated
# until there are N of them; "numbered" numbers them 1 to N.
bench_units() {
    /usr/bin/python3 - "$@" <<'PY'
import re, sys
text = open(sys.argv[1], encoding="utf-8").read()
n, numbered = int(sys.argv[2]), len(sys.argv) > 4
units = re.findall(r"[ \t]*<p:工事設計1>.*?</p:工事設計1>\n", text, re.S)
first = text.index(units[0])
last = text.rindex("</p:工事設計1>\n") + len("</p:工事設計1>\n")
blocks = []
for i in range(n):
    unit = units[i % len(units)]
    if numbered:
        unit = re.sub(r"<p:装置の区別>[^<]*</p:装置の区別>", "<p:装置の区別>%d</p:装置の区別>" % (i + 1), unit, count=1)
    blocks.append(unit)
open(sys.argv[3], "w", encoding="utf-8").write(text[:first] + "".join(blocks) + text[last:])
PY
}

# bench_xvfb WxHxD: a private X server of that screen size for the launcher; exports DISPLAY.
bench_xvfb() {
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$work/display.txt" 2>/dev/null &
    xvfb=$!
    while [[ ! -s $work/display.txt ]]; do sleep 0.1; done
    DISPLAY=:$(cat "$work/display.txt")
    export DISPLAY
}

# bench_median: the median of the numbers on standard input, one a line.
bench_median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# bench_us T0 T1: the microseconds between two readings of $EPOCHREALTIME.
bench_us() { echo $(( ${2/./} - ${1/./} )); }
