#!/usr/bin/env bash
# Prepares a private Wine prefix for the Windows tests and prints the variables the tests need:
#   eval "$(tests/windows/setup-wine.sh BUILD_FOLDER TESSVIK_EXE HELPER_EXE [ORVANE_EXE])"
# ORVANE_EXE defaults to the launcher the Windows build leaves beside the converter's folder.
# No Mono or Gecko prompt, no desktop integration (menus, file associations of the Linux desktop),
# and the .pdf association pointed at the recording stand-in, so no viewer or browser ever starts.
# The wineserver is started persistent (one for the whole leg); stop it with `wineserver -k`.
set -euo pipefail
build=$1 exe=$2 helper=$3
orvane=${4:-$(dirname "$(dirname "$exe")")/launcher/Orvane.exe}
export WINEPREFIX="$build/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=,winemenubuilder.exe=d"
export WINEARCH=win64
if [[ ! -f "$WINEPREFIX/.tessvik-ready" ]]; then
    wineserver -k > /dev/null 2>&1 || true  # a persistent one would never let -w return
    wineboot -i > /dev/null 2>&1
    wineserver -w
    stand_in="$(winepath -w "$helper")"
    for root in 'HKLM\Software\Classes' 'HKCU\Software\Classes'; do
        wine reg add "$root\\.pdf" /ve /d TessvikTest.pdf /f > /dev/null 2>&1
        wine reg add "$root\\TessvikTest.pdf\\shell\\open\\command" /ve /d "\"$stand_in\" record \"%1\"" /f > /dev/null 2>&1
    done
    wineserver -w
    touch "$WINEPREFIX/.tessvik-ready"
fi
wineserver -p 2> /dev/null || true  # already running for this prefix: kept
# Wine's own service processes live as long as the server and keep the standard output and error
# of the program that started them: started here, with neither, a test that reads a run's output
# to its end is not held by them.
wine "$helper" < /dev/null > /dev/null 2>&1
# The desktop process, which the shell's "open" needs, started once and kept for the leg: started
# by a converter under load, it came up too late now and then and took that converter down.
if ! pgrep -f 'win_helper.exe desktop' > /dev/null; then
    (wine "$helper" desktop < /dev/null > /dev/null 2>&1 &)
fi
printf 'export WINEPREFIX=%q WINEDEBUG=-all WINEDLLOVERRIDES=%q WINEARCH=win64\n' "$WINEPREFIX" "$WINEDLLOVERRIDES"
printf 'export TESSVIK_WINDOWS_EXE=%q TESSVIK_WINDOWS_HELPER=%q\n' "$exe" "$helper"
[[ ! -f "$orvane" ]] || printf 'export TESSVIK_WINDOWS_ORVANE=%q\n' "$orvane"
# Wine turns arguments and Unix file names into UTF-16 by the locale's character set: without a
# UTF-8 one (no locale at all in some CI shells) every Japanese name would arrive garbled.
[[ -n "${LC_ALL:-}${LC_CTYPE:-}" ]] || printf 'export LC_CTYPE=C.UTF-8\n'
