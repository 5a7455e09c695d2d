// windows.h before the headers that build on it.
#include "win32_io.h"

#include <objbase.h>
#include <shellapi.h>

#include "desktop_open.h"

void OpenWithDesktop(const std::string& path) {
    // The shell's "open" verb: the viewer the user chose for PDFs. The name is passed as it is,
    // never with %VARIABLES% expanded (no SEE_MASK_DOENVSUBST), and in its ordinary form, since
    // viewers do not all take "\\?\" names. No error dialog: the run has finished either way.
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    std::wstring file = win32::LongPath(path);
    if (file.rfind(L"\\\\?\\UNC\\", 0) == 0)
        file = L"\\\\" + file.substr(8);
    else if (file.rfind(L"\\\\?\\", 0) == 0 && file.size() - 4 < MAX_PATH)
        file = file.substr(4);
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    info.lpVerb = L"open";
    info.lpFile = file.c_str();
    info.nShow = SW_SHOWNORMAL;
    ::ShellExecuteExW(&info);
}
