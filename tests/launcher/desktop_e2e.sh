#!/usr/bin/env bash
# Orvane as a user meets it: a real X server (Xvfb) with a window manager (openbox), driven with
# xdotool. Checks the first start centred by the outer frame, the title-bar buttons, the position
# kept at close and re-checked at the next start, `orvane FILE` converting at once, and a model
# table whose save fails on a full disk keeping its dialog open.
#   tests/launcher/desktop_e2e.sh BUILD_DIR SOURCE_DIR
# Exits 77 (skipped) when Xvfb, openbox or xdotool is missing.
set -euo pipefail

build=$(cd "$1" && pwd)
src=$(cd "$2" && pwd)
for tool in Xvfb openbox xdotool xprop xwininfo; do
    command -v "$tool" > /dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

# shellcheck source=tests/launcher/e2e_lib.sh
. "$(dirname "$0")/e2e_lib.sh"

# The first window whose title matches, waiting up to 20 s; empty when none came.
window() {
    local id
    for _ in $(seq 200); do
        id=$(xdotool search --onlyvisible --name "$1" 2> /dev/null | head -n 1 || true)
        [[ -n "$id" ]] && { echo "$id"; return; }
        sleep 0.1
    done
}
gone() {
    for _ in $(seq 100); do
        [[ -z "$(xdotool search --onlyvisible --name "$1" 2> /dev/null || true)" ]] && return 0
        sleep 0.1
    done
    return 1
}
# The client area's top-left corner on the screen.
client_xy() { xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}'; }
extents() { xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ','; }
ini_value() { tr -d '\r' < "$work/Tessvik.ini" | sed -n "s/^$1 *= *//p" | head -n 1; }

start_orvane() {  # arguments are Orvane's
    (cd "$work" && exec env QT_QPA_PLATFORM=xcb LANG=C "$work/Orvane" "$@" > "$work/orvane.log" 2>&1) &
    orvane=$!
    pids+=("$orvane")
}
stop_orvane() {  # closes the window as a user would, so that it saves its state
    xdotool windowactivate --sync "$1" key --clearmodifiers alt+F4  # openbox: close
    for _ in $(seq 100); do kill -0 "$orvane" 2> /dev/null || return 0; sleep 0.1; done
    fail "Orvane did not close"
}

cp "$build/launcher/Orvane" "$build/converter/Tessvik" "$src/data/Tessvik.ini" "$src/data/JichitaiCode.txt" "$work/"
cp "$src/tests/fixtures/d053_change.xml" "$work/shinsei.xml"

W=1024 H=768
Xvfb -displayfd 3 -screen 0 ${W}x${H}x24 -nolisten tcp 3> "$work/display" 2> /dev/null &
pids+=($!)
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")
openbox --sm-disable > "$work/openbox.log" 2>&1 &
pids+=($!)
wm=
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id' && wm=yes && break
    sleep 0.1
done
[[ -n "$wm" ]] || fail "openbox did not start: $(cat "$work/openbox.log")"
sleep 0.5  # the manager announces itself before it has taken over the screen

# --- First start: centred by the outer size -------------------------------------------------------
start_orvane
id=$(window '^Orvane$')
[[ -n "$id" ]] || fail "no window"
sleep 0.3
read -r l r t b <<< "$(extents "$id")"
read -r cx cy <<< "$(client_xy "$id")"
outer_w=$((457 + l + r)) outer_h=$((147 + t + b))
want_x=$(((W - outer_w) / 2)) want_y=$(((H - outer_h) / 2))
echo "frame $l $r $t $b; client at $cx,$cy; outer window wanted at $want_x,$want_y"
((t > 0)) || fail "openbox drew no title bar"
[[ "$((cx - l)),$((cy - t))" == "$want_x,$want_y" ]] || fail "first start not centred by the outer frame"

props=$(xprop -id "$id" WM_CLASS _MOTIF_WM_HINTS)
grep -q '"Orvane", "Orvane"' <<< "$props" || fail "WM_CLASS is not Orvane: $props"
# Motif hints: move, minimise and close; border, title, menu and minimise button.
grep -q '= 0x3, 0x2c, 0x3a,' <<< "$props" || fail "title-bar hints: $props"
icon=$(xprop -id "$id" _NET_WM_ICON)
grep -q 'Icon (32 x 32)' <<< "$icon" || fail "no icon"
actions=$(xprop -id "$id" _NET_WM_ALLOWED_ACTIONS)
grep -q MAXIMIZE <<< "$actions" && fail "the fixed-size window can be maximised: $actions"
grep -q RESIZE <<< "$actions" && fail "the fixed-size window can be resized: $actions"
grep -q MINIMIZE <<< "$actions" || fail "no minimise: $actions"
grep -q CLOSE <<< "$actions" || fail "no close: $actions"

# --- The position is kept at close, and checked by the outer size at the next start -----------------
stop_orvane "$id"
[[ "$(ini_value left),$(ini_value top)" == "$want_x,$want_y" ]] || fail "close saved $(ini_value left),$(ini_value top)"
for case in "$((W - outer_w)) 5 keep" "$((W - outer_w + 1)) 5 centre"; do
    read -r left top what <<< "$case"
    sed -i "s/^left=.*/left=$left/; s/^top=.*/top=$top/" "$work/Tessvik.ini"
    start_orvane
    id=$(window '^Orvane$')
    sleep 0.3
    read -r cx cy <<< "$(client_xy "$id")"
    if [[ $what == keep ]]; then expect="$left,$top"; else expect="$want_x,$want_y"; fi
    [[ "$((cx - l)),$((cy - t))" == "$expect" ]] || fail "saved left=$left top=$top: window at $((cx - l)),$((cy - t)), wanted $expect"
    stop_orvane "$id"
done
echo "placement: ok"

# --- orvane FILE converts at once ---------------------------------------------------------------
start_orvane shinsei.xml
id=$(window '^Orvane - shinsei.xml$')
[[ -n "$id" ]] || fail "orvane FILE did not choose the file"
for _ in $(seq 150); do [[ -n "$(ini_value license)" && -s "$work/shinsei.pdf" ]] && break; sleep 0.1; done
[[ -s "$work/shinsei.pdf" ]] || fail "orvane FILE did not convert"
license=$(ini_value license)
[[ -n "$license" ]] || fail "no licence recorded"
[[ "$(ini_value filename)" == "$work/shinsei.xml" ]] || fail "converted $(ini_value filename)"
grep -q "shinsei.pdf" "$work/opened.log" || fail "the PDF was not handed to the desktop's opener"
sleep 0.5
stop_orvane "$id"
echo "orvane FILE: ok ($license)"

# --- A model table whose save fails keeps its dialog and edits; Cancel leaves the file ----------------
before=$(md5sum < "$work/Tessvik.ini")
(
    cd "$work"
    trap '' XFSZ     # a write past the limit fails instead of ending the program
    ulimit -f 0      # as on a full disk: no file may grow
    exec env QT_QPA_PLATFORM=xcb LANG=C ./Orvane > "$work/orvane.log" 2>&1
) &
orvane=$!
pids+=("$orvane")
id=$(window '^Orvane - shinsei.xml$')
xdotool windowactivate --sync "$id" key --clearmodifiers ctrl+s
dlg=$(window '^Model Table$')
[[ -n "$dlg" ]] || fail "no model dialog"
sleep 0.3
# Motif hints: move and resize only, no button; border, resize handles and title. (Openbox keeps
# its close and minimise buttons whatever the hints say; managers that honour them show none.)
props=$(xprop -id "$dlg" _MOTIF_WM_HINTS)
grep -q '= 0x3, 0x6, 0xe,' <<< "$props" || fail "model dialog hints: $props"
# Insert a row (navigator "+"), number it 1, name the model, then Ok.
read -r dw dh <<< "$(xwininfo -id "$dlg" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')"
xdotool mousemove --window "$dlg" 233 $((dh - 34 + 2 + 14)) click 1
sleep 0.2
xdotool type --delay 20 1
xdotool key Tab
sleep 0.2
xdotool type --delay 20 TX-1
xdotool key Return
sleep 0.2
xdotool mousemove --window "$dlg" 318 26 click 1
box=$(window '^Orvane$')
[[ -n "$box" && "$box" != "$id" ]] || fail "no error box after the failed save"
[[ -n "$(xdotool search --onlyvisible --name '^Model Table$')" ]] || fail "the dialog closed after the failed save"
[[ "$(md5sum < "$work/Tessvik.ini")" == "$before" ]] || fail "the settings file changed"
xdotool windowactivate --sync "$box" key Return
gone "^Orvane$" || true
sleep 0.2
xdotool mousemove --window "$dlg" 405 26 click 1  # Cancel
gone '^Model Table$' || fail "Cancel did not close the dialog"
[[ "$(md5sum < "$work/Tessvik.ini")" == "$before" ]] || fail "Cancel changed the settings file"
kill "$orvane"
echo "failed save: ok"
echo "desktop end-to-end: ok"
