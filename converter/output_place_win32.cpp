#include "atomic_file.h"
#include "output_place.h"
#include "win32_io.h"

namespace output {

namespace {

// Volume serial number and file index: what names one file on Windows (the C runtime's st_ino
// is always 0). Folders open too; nothing is read.
bool Identity(const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
    HANDLE file =
        ::CreateFileW(win32::LongPath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool ok = ::GetFileInformationByHandle(file, &info);
    ::CloseHandle(file);
    return ok;
}

}  // namespace

bool Exists(const std::string& path) {
    return ::GetFileAttributesW(win32::LongPath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool SameFile(const std::string& a, const std::string& b) {
    BY_HANDLE_FILE_INFORMATION ia, ib;
    return Identity(a, ia) && Identity(b, ib) && ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber &&
           ia.nFileIndexHigh == ib.nFileIndexHigh && ia.nFileIndexLow == ib.nFileIndexLow;
}

bool Prepare(const std::string&) { return true; }

void LeaveEmpty(const std::string& outName) {
    try {
        files::ReplaceFile(outName, "", files::Flush::No);
    } catch (const std::exception&) {
        // Held by another program since: the old PDF stays, which is no worse.
    }
}

bool SameName(const std::string& a, const std::string& b) {
    // As NTFS compares names: ordinal, each character's upper case (not the ASCII letters alone).
    const std::wstring wa = win32::Widen(a), wb = win32::Widen(b);
    return ::CompareStringOrdinal(wa.c_str(), static_cast<int>(wa.size()), wb.c_str(), static_cast<int>(wb.size()),
                                  TRUE) == CSTR_EQUAL;
}

}  // namespace output
