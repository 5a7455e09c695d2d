#!/usr/bin/env bash
# A longer soak than the test suite's: converter runs while the launcher's code keeps saving model
# tables into the same settings file; prints runs, tables saved and entries lost (must be 0).
# Also times the hostile-input table and the killed-write check once each.
#   bench/hardening_soak.sh [runs]      default 1000; needs a build in build/ (or BUILD=dir)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD:-$root/build}"
runs="${1:-1000}"
cmake --build "$build" --target hardening_soak_test hardening_test > /dev/null

TESSVIK_SOAK_RUNS="$runs" /usr/bin/time -f "soak: %e s wall, %M KB peak (test process)" \
    "$build/tests/hardening/hardening_soak_test" 2>&1 | grep -E "^soak|FAILED"
/usr/bin/time -f "hostile inputs and killed writes: %e s wall" \
    "$build/tests/hardening/hardening_test" 2>&1 | grep -E "killed runs|wall|FAILED"
