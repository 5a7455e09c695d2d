#!/bin/bash
# The launcher on large settings files, on a private Xvfb server: start-up (process start to the
# window painted) with 20,000 and 40,000 sections, and the model-table dialog of a licence with
# 65,535 units (Ctrl+S to the dialog on screen). Goal: each within 1 s on the reference machine.
#   bench/launcher_large_bench.sh [build-dir] [runs]          (needs Xvfb and xdotool)
set -eu
. "$(dirname "$0")/lib.sh"

build=${1:-$bench_root/build}
runs=${2:-3}
bench_scratch
cp "$build/launcher/Orvane" "$work/"
bench_xvfb 1280x1024x24
cd "$work"
QT_QPA_PLATFORM=xcb /usr/bin/python3 - "$runs" <<'PY'
import os, statistics, subprocess, sys, time
runs = int(sys.argv[1])

def settings(sections, units):
    lines = ["\ufeff[main]", "filename=/data/shinsei.zip", "license=関ア第1号", ""]
    for i in range(sections):
        lines += [f"[S{i}]", f"k={i}", ""]
    if units:
        lines.append("[関ア第1号]")
        for n in range(units, 0, -1):  # the worst order: every unit lands before the ones read so far
            lines += [f"unit{n}=MODEL-{n}", f"comment{n}=comment {n}"]
    with open("Tessvik.ini", "w", encoding="utf-8", newline="\r\n") as f:
        f.write("\n".join(lines) + "\n")

def show(name, xs):
    print(f"{name}: median {statistics.median(xs):.0f} ms, min {min(xs):.0f}, max {max(xs):.0f}")

for sections in (20000, 40000):
    settings(sections, 0)
    shown = []
    for _ in range(runs):
        env = dict(os.environ, ORVANE_QUIT_WHEN_SHOWN="1")
        t0 = time.perf_counter()
        proc = subprocess.run(["./Orvane"], env=env, capture_output=True, text=True, timeout=600)
        shown.append((time.perf_counter() - t0) * 1000)
    show(f"start-up, {sections} sections (process start to window shown)", shown)

def window(name, timeout=600):
    end = time.perf_counter() + timeout
    while time.perf_counter() < end:
        r = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name], capture_output=True, text=True)
        if r.stdout.strip():
            return r.stdout.split()[0]
        time.sleep(0.01)
    raise SystemExit(f"no window {name}")

settings(0, 65535)
dialog = []
for _ in range(runs):
    proc = subprocess.Popen(["./Orvane"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    main = window("^Orvane")
    subprocess.run(["xdotool", "windowfocus", "--sync", main])  # no window manager here
    time.sleep(0.3)
    t0 = time.perf_counter()
    subprocess.run(["xdotool", "key", "ctrl+s"])
    window("^Model Table$")
    dialog.append((time.perf_counter() - t0) * 1000)
    proc.kill()
    proc.wait()
show("model table of 65,535 units (Ctrl+S to dialog shown)", dialog)
PY
