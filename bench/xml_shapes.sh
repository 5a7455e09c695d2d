#!/bin/bash
# Times the real Tessvik on hostile document shapes of about 2 MB each (many attributes, namespace
# declarations, siblings, names, deep nesting, long texts, ZIP bombs) against /bin/true timed in
# the same run, and prints each shape's outcome, wall time, ratio to /bin/true and peak memory.
# Every shape must end in a PDF or in error 5 well inside 2 s on a machine like ours.
#
#   bench/xml_shapes.sh [build-dir] [runs]
#
# A stand-in xdg-open keeps the desktop viewer out of the measurement. Needs python3 to write
# the shapes.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

build=$(bench_build "${1:-}")
runs=${2:-3}
bench_conversions "$build"
mkdir "$work/shapes"

# Each shape is a fixture with about 2 MB of one kind of content put in.
python3 - "$bench_root/tests/fixtures/d055_individual.xml" "$work/shapes" <<'PY'
import io, sys, zipfile
base = open(sys.argv[1], encoding="utf-8").read()
out = sys.argv[2]
MB2 = 2 << 20
head, tail = base.split("</申請データ>")
root_at = base.index("<申請データ") + len("<申請データ")

def write(name, text):
    open(f"{out}/{name}", "w", encoding="utf-8").write(text)

def inside(name, junk):          # before the root's end tag
    write(name, head + junk + "</申請データ>" + tail)

def on_root(name, attrs):        # on the root element's start tag
    write(name, base[:root_at] + attrs + base[root_at:])

def field(name, element, text):  # the text of a printed field
    at = base.index(f"<{element}>") + len(element) + 2
    end = base.index(f"</{element}>", at)
    write(name, base[:at] + text + base[end:])

def count(unit):
    return MB2 // len(unit(12345))

n = count(lambda i: f' a{i}="x"')
on_root("attributes.xml", "".join(f' a{i}="x"' for i in range(n)))
n = count(lambda i: f' xmlns:q{i}="urn:{i}"')
on_root("namespace_declarations.xml", "".join(f' xmlns:q{i}="urn:{i}"' for i in range(n)))
inside("siblings_within_limit.xml", "<x>" + "<y>0123456789</y>" * 99000 + "</x>")
inside("siblings_over_limit.xml", "<y/>" * (MB2 // 4))
inside("distinct_names.xml", "".join(f"<e{i}/>" for i in range(99000)))
inside("deep_nesting.xml", "<a>" * (MB2 // 7) + "</a>" * (MB2 // 7))
inside("long_name.xml", "<" + "n" * MB2 + "/>")
inside("long_unread_text.xml", "<x>" + "x" * MB2 + "</x>")
inside("comments.xml", "<!--c-->" * (MB2 // 8))
inside("character_references.xml", "<x>" + "&#x3042;" * (MB2 // 8) + "</x>")
field("long_printed_remark.xml", "p:廃止_備考", "あ" * (MB2 // 3))
field("long_call_sign.xml", "p:呼出符号", "J" * MB2)
field("character_references_printed.xml", "p:廃止_備考", "&#x3042;" * (MB2 // 8))

# Real content repeated: every copy is read, laid out and drawn.
station = open(sys.argv[1].replace("d055_individual", "d051_individual"), encoding="utf-8").read()
def repeated(name, element):
    start = station.index(f"<{element}>")
    end = station.index(f"</{element}>", start) + len(element) + 3
    block = station[start:end]
    copies = MB2 // len(block.encode("utf-8"))
    write(name, station[:start] + block * copies + station[end:])
repeated("many_design_units.xml", "p:工事設計1")
repeated("many_frequency_entries.xml", "p:周波数情報")
repeated("many_attachments.xml", "p:添付書類")

def zip_of(name, member_bytes):
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("shinsei.xml", member_bytes)
    open(f"{out}/{name}", "wb").write(buf.getvalue())

zip_of("zip_bomb.zip", b"\0" * (80 << 20))
buf = io.BytesIO()
with zipfile.ZipFile(buf, "w", zipfile.ZIP_DEFLATED) as z:
    for i in range(5000):
        z.writestr(f"attachments/{i}.txt", "x")
    z.writestr("shinsei.xml", base.encode("utf-8"))
open(f"{out}/many_members.zip", "wb").write(buf.getvalue())
PY

cd "$work"
printf '%-32s %9s %8s %9s %8s  %s\n' shape "size KB" "wall ms" "/bin/true" "peak MB" outcome
for shape in shapes/*; do
    name=$(basename "$shape")
    best=0 base=0
    for ((i = 0; i < runs; i++)); do
        t0=$EPOCHREALTIME; /bin/true; t1=$EPOCHREALTIME
        "$exe" "$shape" -o out.pdf >stdout.txt
        t2=$EPOCHREALTIME
        b=$(bench_us "$t0" "$t1") w=$(bench_us "$t1" "$t2")
        if ((i == 0 || w < best)); then best=$w; fi
        if ((i == 0 || b < base)); then base=$b; fi
    done
    peak=$(/usr/bin/time -f %M "$exe" "$shape" -o out.pdf 2>&1 >/dev/null | tail -n1)
    outcome=$(head -c 70 stdout.txt)
    [[ -n $outcome ]] || outcome="PDF of $(stat -c %s out.pdf) bytes"
    printf '%-32s %9d %8d %8dx %8d  %s\n' "$name" $(($(stat -c %s "$shape") / 1024)) $((best / 1000)) \
        $((best / (base > 0 ? base : 1))) $((peak / 1024)) "$outcome"
done
