#!/usr/bin/env bash
# Orvane on a Wayland desktop, with a nested weston compositor: where an X display is there too
# (XWayland), the window runs on X11, placed and framed by the window manager; on Wayland alone it
# runs natively and converts a file named on its command line.
#   tests/launcher/wayland_e2e.sh BUILD_DIR SOURCE_DIR
# Exits 77 (skipped) when weston, Qt's Wayland plugin, Xvfb or xdotool is missing.
set -euo pipefail

build=$(cd "$1" && pwd)
src=$(cd "$2" && pwd)
for tool in weston Xvfb xdotool; do
    command -v "$tool" > /dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" > /dev/null \
    || { echo "SKIP: Qt's Wayland plugin (qt6-wayland) is not installed"; exit 77; }

# shellcheck source=tests/launcher/e2e_lib.sh
. "$(dirname "$0")/e2e_lib.sh"

mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR=$work/run
weston --backend=headless-backend.so --socket=orvane-test --idle-time=0 > "$work/weston.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [[ -S "$work/run/orvane-test" ]] && break; sleep 0.1; done
[[ -S "$work/run/orvane-test" ]] || fail "weston did not start: $(cat "$work/weston.log")"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> "$work/display" 2> /dev/null &
pids+=($!)
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
display=:$(cat "$work/display")

cp "$build/launcher/Orvane" "$build/converter/Tessvik" "$src/data/Tessvik.ini" "$src/data/JichitaiCode.txt" "$work/"
cp "$src/tests/fixtures/d053_change.xml" "$work/shinsei.xml"
ini_value() { tr -d '\r' < "$work/Tessvik.ini" | sed -n "s/^$1 *= *//p" | head -n 1; }

# --- A Wayland session with an X display: the window is an X11 window ----------------------------
(cd "$work" && exec env -u QT_QPA_PLATFORM XDG_SESSION_TYPE=wayland DISPLAY="$display" WAYLAND_DISPLAY=orvane-test LANG=C ./Orvane \
    > "$work/orvane-x.log" 2>&1) &
orvane=$!
pids+=("$orvane")
id=
for _ in $(seq 200); do
    id=$(DISPLAY=$display xdotool search --name '^Orvane$' 2> /dev/null | head -n 1 || true)
    [[ -n "$id" ]] && break
    sleep 0.1
done
[[ -n "$id" ]] || fail "with an X display the window is not on X11: $(cat "$work/orvane-x.log")"
kill "$orvane"
echo "X display preferred: ok"

# --- The user's own choice stands: QT_QPA_PLATFORM=wayland keeps the window off X11 ---------------
(cd "$work" && exec env QT_QPA_PLATFORM=wayland DISPLAY="$display" WAYLAND_DISPLAY=orvane-test LANG=C ./Orvane \
    > "$work/orvane-chosen.log" 2>&1) &
orvane=$!
pids+=("$orvane")
sleep 2
kill -0 "$orvane" 2> /dev/null || fail "Orvane ended on Wayland: $(cat "$work/orvane-chosen.log")"
[[ -z "$(DISPLAY=$display xdotool search --name '^Orvane' 2> /dev/null || true)" ]] \
    || fail "QT_QPA_PLATFORM=wayland was not followed"
kill "$orvane"
echo "the user's choice: ok"

# --- Wayland alone: native, and `orvane FILE` converts ---------------------------------------------
(cd "$work" && exec env -u QT_QPA_PLATFORM -u DISPLAY XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=orvane-test LANG=ja_JP.UTF-8 ./Orvane \
    shinsei.xml > "$work/orvane-wl.log" 2>&1) &
orvane=$!
pids+=("$orvane")
for _ in $(seq 150); do [[ -n "$(ini_value license)" && -s "$work/shinsei.pdf" ]] && break; sleep 0.1; done
[[ -s "$work/shinsei.pdf" ]] || fail "no conversion on Wayland: $(cat "$work/orvane-wl.log")"
[[ "$(ini_value filename)" == "$work/shinsei.xml" ]] || fail "converted $(ini_value filename)"
kill -0 "$orvane" 2> /dev/null || fail "Orvane ended on Wayland: $(cat "$work/orvane-wl.log")"
kill "$orvane"
echo "Wayland alone: ok"
echo "wayland end-to-end: ok"
