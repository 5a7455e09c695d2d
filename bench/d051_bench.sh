#!/bin/bash
# Times a new-station (D051) conversion with five transmitters (cover, statement and at least two
# design sheets), process start to exit.
#
#   bench/d051_bench.sh [build-dir] [runs]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
doc=$(mktemp --suffix=.xml)
trap 'rm -f "$doc"' EXIT
# The fixture's transmitters repeated until there are five.
/usr/bin/python3 - "$here/tests/fixtures/d051_individual.xml" "$doc" <<'PY'
import re, sys
text = open(sys.argv[1], encoding="utf-8").read()
units = re.findall(r"[ \t]*<p:工事設計1>.*?</p:工事設計1>\n", text, re.S)
more = [units[i % len(units)] for i in range(5 - len(units))]
last = text.rindex("</p:工事設計1>\n") + len("</p:工事設計1>\n")
open(sys.argv[2], "w", encoding="utf-8").write(text[:last] + "".join(more) + text[last:])
PY
"$here/bench/conversion_bench.sh" "${1:-$here/build}" "${2:-200}" "$doc"
