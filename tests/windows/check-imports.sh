#!/bin/sh
# Tessvik.exe and Orvane.exe need no DLL beyond Windows' own: everything else is linked in.
# Skipped (77) when the Windows leg has not named the exe.
[ -n "${TESSVIK_WINDOWS_EXE:-}" ] || exit 77
status=0
for exe in "$TESSVIK_WINDOWS_EXE" ${TESSVIK_WINDOWS_ORVANE:+"$TESSVIK_WINDOWS_ORVANE"}; do
    dlls=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p')
    echo "$(basename "$exe") imports:" $dlls
    others=$(echo "$dlls" | grep -viE '^(kernel32|msvcrt|ole32|shell32|shlwapi|user32|advapi32|gdi32|comctl32|imm32|version)\.dll$')
    [ -z "$others" ] || { echo "DLLs that are not part of Windows: $others"; status=1; }
done
exit $status
