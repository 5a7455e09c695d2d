#!/bin/bash
# Takes docs/orvane-main.png and docs/orvane-model.png (English, LANG=C) and their Japanese
# counterparts docs/orvane-main-ja.png and docs/orvane-model-ja.png (LANG=ja_JP.UTF-8): the
# launcher after a real conversion of a change application, and its model-table dialog, on a
# private Xvfb server.
#   bench/launcher_screenshots.sh [build-dir]      (needs Xvfb, xdotool and ImageMagick's import)
#
# The pictures show the application where a user keeps it, ~/Documents/shinsei.zip on the English
# window and ~/ドキュメント/shinsei.zip on the Japanese one, as /home/user/...: the script runs in a
# private mount namespace (unshare, as an ordinary user too) in which a scratch folder stands in
# for /home. Where namespaces are not allowed, the scratch folder's own path shows instead.
set -eu
. "$(dirname "$0")/lib.sh"

if [[ -z ${SHOTS_IN_NAMESPACE:-} ]] && unshare --user --map-root-user --mount true 2>/dev/null; then
    SHOTS_IN_NAMESPACE=1 exec unshare --user --map-root-user --mount "$0" "$@"
fi

src=$bench_root
build=$(bench_build "${1:-}")
bench_on_exit() { [ -z "${orvane:-}" ] || kill "$orvane" 2>/dev/null; }
bench_scratch
bench_no_viewer

mkdir -p "$work/home/user"
if [[ -n ${SHOTS_IN_NAMESPACE:-} ]]; then
    mount --bind "$work/home" /home
    export HOME=/home/user
else
    echo "No private mount namespace here: the pictures show $work/home/user." >&2
    export HOME=$work/home/user
fi
for folder in Documents ドキュメント; do
    mkdir -p "$HOME/$folder"
    /usr/bin/python3 - "$src/tests/fixtures/d053_change.xml" "$HOME/$folder/shinsei.zip" <<'PY'
import sys, zipfile
with zipfile.ZipFile(sys.argv[2], "w", zipfile.ZIP_DEFLATED) as z:
    z.write(sys.argv[1], "shinsei.xml")
PY
done

# The programs and their settings in a folder of their own, as the folder install lays them out.
programs=$work/programs
mkdir -p "$programs"
cp "$build/converter/Tessvik" "$build/launcher/Orvane" "$programs/"
# A launcher that keeps its Japanese texts in Qt's translation files reads them from beside itself.
if compgen -G "$build/launcher/translations/*.qm" >/dev/null; then
    cp -r "$build/launcher/translations" "$programs/"
fi
bench_data "$programs"
cd "$programs"

bench_xvfb 800x600x24
shoot() {  # LANG, folder of the application, file-name suffix
    # The window shows the last conversion recorded in Tessvik.ini.
    ./Tessvik "$HOME/$2/shinsei.zip" >/dev/null
    license=$(sed -n 's/^license = //p' Tessvik.ini | tr -d '\r')
    if ! grep -qF "[$license]" Tessvik.ini; then
        printf '[%s]\r\nunit1=TX-100M\r\ncomment1=HF/50MHz 50W\r\nunit2=TF-991AM\r\nunit3=HT-75\r\ncomment3=ハンディ機\r\n\r\n' \
            "$license" >>Tessvik.ini
    fi
    LANG=$1 LC_ALL= LANGUAGE= QT_QPA_PLATFORM=xcb ./Orvane &
    orvane=$!
    main=$(xdotool search --sync --onlyvisible --name '^Orvane' | head -n 1)
    sleep 0.5
    import -window "$main" "$src/docs/orvane-main$3.png"
    xdotool windowfocus --sync "$main" key ctrl+s
    model=
    while [ -z "$model" ]; do  # the program's other window of a dialog's size (not a tooltip)
        for w in $(xdotool search --onlyvisible --pid "$orvane" 2>/dev/null || true); do
            [ "$w" != "$main" ] || continue
            eval "$(xdotool getwindowgeometry --shell "$w")"
            if ((WIDTH * HEIGHT > 40000)); then model=$w; fi
        done
        sleep 0.1
    done
    sleep 0.5
    import -window "$model" "$src/docs/orvane-model$3.png"
    kill "$orvane"
    wait "$orvane" 2>/dev/null || true
    orvane=
}
shoot C Documents ""
shoot ja_JP.UTF-8 ドキュメント -ja
echo "written: $src/docs/orvane-main.png $src/docs/orvane-model.png and their -ja twins"
