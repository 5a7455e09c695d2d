#!/bin/sh
# Tessvik.exe needs no DLL beyond Windows' own: everything else is linked in. Skipped (77) when the
# Windows leg has not named the exe.
[ -n "${TESSVIK_WINDOWS_EXE:-}" ] || exit 77
dlls=$(x86_64-w64-mingw32-objdump -p "$TESSVIK_WINDOWS_EXE" | sed -n 's/^[[:space:]]*DLL Name: //p')
echo "Tessvik.exe imports:" $dlls
others=$(echo "$dlls" | grep -viE '^(kernel32|msvcrt|ole32|shell32|shlwapi|user32|advapi32)\.dll$')
[ -z "$others" ] || { echo "DLLs that are not part of Windows: $others"; exit 1; }
