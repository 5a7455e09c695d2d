#!/usr/bin/env bash
# Screenshots of Orvane.exe under Wine, in English and Japanese, at 100% and 200% scaling:
#   tests/windows/orvane-screenshots.sh OUT_FOLDER [DISPLAY]
# Needs tools/build-windows.sh's build and the Linux build's test programs (build/). Starts its own
# Xvfb on the display given (default :71) unless one answers there. Leaves
# OUT_FOLDER/orvane-<en|ja>-<96|192>.png, and orvane-model-en-96.png of the model table.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
out=$(realpath -m "$1") display=${2:-:71}
driver="$root/build/tests/windows/orvane_driver.exe"
helper="$root/build/tests/windows/win_helper.exe"
tessvik="$root/build-windows/cmake/converter/Tessvik.exe"
orvane="$root/build-windows/cmake/launcher/Orvane.exe"
for f in "$driver" "$helper" "$tessvik" "$orvane"; do [[ -f "$f" ]] || { echo "missing $f" >&2; exit 1; }; done
mkdir -p "$out"
export DISPLAY=$display
if ! xdpyinfo > /dev/null 2>&1; then
    Xvfb "$display" -screen 0 1280x1024x24 > /dev/null 2>&1 &
    xvfb=$!
    trap 'kill $xvfb' EXIT
    for _ in $(seq 50); do xdpyinfo > /dev/null 2>&1 && break; sleep 0.1; done
fi
eval "$("$root/tests/windows/setup-wine.sh" "$root/build-windows" "$tessvik" "$helper" "$orvane")"

# C:\Tessvik, so that the file box shows a path as users have it.
work="$WINEPREFIX/drive_c/Tessvik"
mkdir -p "$work"
trap 'rm -rf "$work"; [[ -z "${xvfb:-}" ]] || kill $xvfb' EXIT
drive() { (cd "$work" && wine "$driver" "$@"); }
# Wine reads the scaling of new programs from the registry.
scaling() {
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f > /dev/null 2>&1
    wine reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' /v LogPixels \
        /t REG_DWORD /d "$1" /f > /dev/null 2>&1
}
shot() {  # shot CLASS NAME: waits until the window has painted, then takes it
    sleep 1
    drive shot "$(winepath -w "$work/shot.bmp")" "$1"
    python3 "$root/tests/windows/bmp_to_png.py" "$work/shot.bmp" "$out/$2.png"
    echo "$out/$2.png"
}

# English Windows shows Japanese in its interface font through the font link to a Japanese face;
# Wine's prefix has no such link of its own, so one to the Japanese font of the tests is made.
wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' /v Tahoma \
    /t REG_MULTI_SZ /d 'VL-PGothic-Regular.ttf,VL PGothic' /f > /dev/null 2>&1
for lang in en_US ja_JP; do
    for dpi in 96 192; do
        rm -rf "${work:?}"/*
        cp "$tessvik" "$orvane" "$root/data/Tessvik.ini" "$root/data/JichitaiCode.txt" "$work/"
        python3 - "$root/tests/fixtures/d055_individual.xml" "$work/shinsei.zip" << 'PY'
import sys, zipfile
with zipfile.ZipFile(sys.argv[2], "w") as z:
    z.write(sys.argv[1], "shinsei.xml")
PY
        scaling "$dpi"
        (cd "$work" && LANG=$lang.UTF-8 LC_ALL=$lang.UTF-8 wine Orvane.exe shinsei.zip > /dev/null 2>&1 &)
        drive wait TfrmMain
        for _ in $(seq 80); do [[ -n "$(drive text TfrmMain 107)" ]] && break; sleep 0.25; done
        short=${lang%_*}
        shot TfrmMain "orvane-$short-$dpi"
        if [[ $lang == en_US && $dpi == 96 ]]; then
            drive click TfrmMain 105
            drive wait TfrmModel
            drive click TfrmModel 224 && drive cell 1
            drive key TfrmModel 201 39 && drive key TfrmModel 201 113 && drive cell TX-100
            shot TfrmModel "orvane-model-$short-$dpi"
            drive click TfrmModel 204
            drive gone TfrmModel
        fi
        drive close TfrmMain
        drive gone TfrmMain || true
    done
done
scaling 96
