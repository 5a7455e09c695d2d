#!/bin/bash
# Times a new-station (D051) conversion with five transmitters (cover, statement and at least two
# design sheets), process start to exit.
#
#   bench/d051_bench.sh [build-dir] [runs]
set -euo pipefail
. "$(dirname "$0")/lib.sh"

bench_scratch
bench_units "$bench_root/tests/fixtures/d051_individual.xml" 5 "$work/d051_five.xml"
"$bench_root/bench/conversion_bench.sh" "${1:-$bench_root/build}" "${2:-200}" "$work/d051_five.xml"
