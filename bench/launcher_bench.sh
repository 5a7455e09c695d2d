#!/bin/bash
# Launcher start-up: from starting Orvane to its window being painted, and the peak memory of
# that start, on a private Xvfb server with the X11 platform plugin. Orvane quits by itself once
# shown (ORVANE_QUIT_WHEN_SHOWN=1). Goal on the reference machine: under 300 ms, under 80 MB.
#   bench/launcher_bench.sh [build-dir] [runs]
set -eu
. "$(dirname "$0")/lib.sh"

build=${1:-$bench_root/build}
runs=${2:-10}
bench_scratch
cp "$build/launcher/Orvane" "$bench_root/data/Tessvik.ini" "$work/"
bench_xvfb 1280x1024x24
cd "$work"
QT_QPA_PLATFORM=xcb ORVANE_QUIT_WHEN_SHOWN=1 /usr/bin/python3 - "$runs" <<'PY'
import os, statistics, subprocess, sys, time
runs = int(sys.argv[1])
shown, wall, inner, rss = [], [], [], []
for i in range(runs + 1):  # the first run warms the file cache and is not counted
    t0 = time.perf_counter()
    proc = subprocess.Popen(["./Orvane"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    line = proc.stdout.readline()  # printed when the window has painted
    t1 = time.perf_counter()
    _, status, usage = os.wait4(proc.pid, 0)
    t2 = time.perf_counter()
    if i == 0:
        continue
    shown.append((t1 - t0) * 1000)
    wall.append((t2 - t0) * 1000)
    inner.append(float(line.split("=")[1]))
    rss.append(usage.ru_maxrss / 1024)
def show(name, xs, unit):
    print(f"{name}: median {statistics.median(xs):.1f} {unit}, min {min(xs):.1f}, max {max(xs):.1f}")
print(f"Orvane, {runs} runs")
show("process start to window shown", shown, "ms")
show("  of which main() to window shown", inner, "ms")
show("process start to exit", wall, "ms")
show("peak RSS", rss, "MB")
PY
