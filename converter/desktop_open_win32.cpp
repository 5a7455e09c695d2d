// windows.h before the headers that build on it.
#include "win32_io.h"

#include <objbase.h>
#include <shellapi.h>
#include <shlwapi.h>

#include "desktop_open.h"

namespace {

// The name in its ordinary full form: viewers do not take "\\?\" names; past 260 characters the
// short form (where the volume keeps one) is what most of them can open.
std::wstring ViewerName(const std::string& path) {
    std::wstring file = win32::LongPath(path);
    if (file.size() >= MAX_PATH) {
        std::wstring shortName(file.size() + 1, L'\0');
        DWORD n = ::GetShortPathNameW(file.c_str(), shortName.data(), static_cast<DWORD>(shortName.size()));
        if (n > 0 && n < shortName.size()) file = shortName.substr(0, n);
    }
    if (file.rfind(L"\\\\?\\UNC\\", 0) == 0) return L"\\\\" + file.substr(8);
    if (file.rfind(L"\\\\?\\", 0) == 0) return file.substr(4);
    return file;
}

// The command registered for opening PDFs, with the name put in for %1 (or %L); false when the
// handler is no plain command (a COM handler, which only the shell can start).
bool StartRegisteredCommand(const std::wstring& file) {
    wchar_t command[4096];
    DWORD size = 4096;
    if (::AssocQueryStringW(ASSOCF_NOTRUNCATE, ASSOCSTR_COMMAND, L".pdf", L"open", command, &size) != S_OK)
        return false;
    std::wstring line = command;
    bool placed = false;
    for (const wchar_t* mark : {L"%1", L"%L", L"%l"}) {
        for (size_t at; (at = line.find(mark)) != std::wstring::npos;) {
            line.replace(at, 2, file);
            placed = true;
        }
    }
    if (!placed) line += L" \"" + file + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return true;
}

}  // namespace

void OpenWithDesktop(const std::string& path) {
    const std::wstring file = ViewerName(path);
    // A name with "%" ("report %USERNAME%.pdf") is handed to the registered command itself: some
    // shells (Wine's among them) expand %VARIABLES% in the name even when not asked to.
    if (file.find(L'%') != std::wstring::npos && StartRegisteredCommand(file)) return;
    // The shell's "open" verb: the viewer the user chose for PDFs. No %VARIABLES% expanded (no
    // SEE_MASK_DOENVSUBST), no error dialog: the run has finished either way.
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    info.lpVerb = L"open";
    info.lpFile = file.c_str();
    info.nShow = SW_SHOWNORMAL;
    ::ShellExecuteExW(&info);
}
