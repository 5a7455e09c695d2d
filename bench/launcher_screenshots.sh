#!/bin/bash
# Takes docs/orvane-main.png and docs/orvane-model.png (English, LANG=C) and their Japanese
# counterparts docs/orvane-main-ja.png and docs/orvane-model-ja.png (LANG=ja_JP.UTF-8): the
# launcher after a real conversion of a change application, and its model-table dialog, on a
# private Xvfb server.
#   bench/launcher_screenshots.sh [build-dir]      (needs Xvfb, xdotool and ImageMagick's import)
set -eu
. "$(dirname "$0")/lib.sh"

src=$bench_root
build=${1:-$src/build}
bench_on_exit() { [ -z "${orvane:-}" ] || kill "$orvane" 2>/dev/null; }
bench_scratch

cp "$build/converter/Tessvik" "$build/launcher/Orvane" "$work/"
bench_data "$work"
cp "$src/tests/fixtures/d053_change.xml" "$work/shinsei.xml"
cd "$work"
./Tessvik "$work/shinsei.xml" -o "$work/shinsei.pdf" >/dev/null
license=$(sed -n 's/^license = //p' Tessvik.ini | tr -d '\r')
printf '[%s]\r\nunit1=TX-100M\r\ncomment1=HF/50MHz 50W\r\nunit2=TF-991AM\r\nunit3=HT-75\r\ncomment3=ハンディ機\r\n\r\n' \
    "$license" >>Tessvik.ini

bench_xvfb 800x600x24
shoot() {  # LANG, file-name suffix
    LANG=$1 LC_ALL= LANGUAGE= QT_QPA_PLATFORM=xcb ./Orvane &
    orvane=$!
    main=$(xdotool search --sync --onlyvisible --name '^Orvane' | head -n 1)
    sleep 0.5
    import -window "$main" "$src/docs/orvane-main$2.png"
    xdotool windowfocus --sync "$main" key ctrl+s
    model=
    while [ -z "$model" ]; do  # the other window of the program (its title may be Japanese)
        model=$(xdotool search --onlyvisible --pid "$orvane" 2>/dev/null | grep -v "^$main\$" | head -n 1 || true)
        sleep 0.1
    done
    sleep 0.5
    import -window "$model" "$src/docs/orvane-model$2.png"
    kill "$orvane"
    wait "$orvane" 2>/dev/null || true
    orvane=
}
shoot C ""
shoot ja_JP.UTF-8 -ja
echo "written: $src/docs/orvane-main.png $src/docs/orvane-model.png and their -ja twins"
