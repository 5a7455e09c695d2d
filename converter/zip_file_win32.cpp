/*
 * Gives minizip file functions that work on a Windows handle from win32::OpenForReading;
 * ReadArchiveStart opens the file the same way.
 */
#include "win32_io.h"
#include "zip_file.h"

namespace {

// minizip's file functions over a Windows handle; the "stream" is the handle itself.
HANDLE Of(voidpf stream) { return static_cast<HANDLE>(stream); }

voidpf ZCALLBACK Open(voidpf, const void* name, int) {
    HANDLE file = win32::OpenForReading(static_cast<const char*>(name));
    return file == INVALID_HANDLE_VALUE ? nullptr : file;
}

uLong ZCALLBACK Read(voidpf, voidpf stream, void* buf, uLong size) {
    DWORD n = 0;
    // A failed read reports zero bytes.
    return ::ReadFile(Of(stream), buf, size, &n, nullptr) ? n : 0;
}

// Archives are only read here, so a write always reports zero bytes written.
uLong ZCALLBACK Write(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T ZCALLBACK Tell(voidpf, voidpf stream) {
    LARGE_INTEGER at{}, zero{};
    // Moving zero bytes from the current position yields that position; -1 on failure.
    return ::SetFilePointerEx(Of(stream), zero, &at, FILE_CURRENT) ? static_cast<ZPOS64_T>(at.QuadPart)
                                                                   : static_cast<ZPOS64_T>(-1);
}

long ZCALLBACK Seek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    // Any origin other than SET or CUR counts as END.
    const DWORD method = origin == ZLIB_FILEFUNC_SEEK_SET   ? FILE_BEGIN
                         : origin == ZLIB_FILEFUNC_SEEK_CUR ? FILE_CURRENT
                                                            : FILE_END;
    LARGE_INTEGER to{};
    to.QuadPart = static_cast<LONGLONG>(offset);
    return ::SetFilePointerEx(Of(stream), to, nullptr, method) ? 0 : -1;
}

int ZCALLBACK Close(voidpf, voidpf stream) { return ::CloseHandle(Of(stream)) ? 0 : -1; }
int ZCALLBACK Error(voidpf, voidpf) { return 0; }

}  // namespace

std::optional<std::string> ReadArchiveStart(const std::string& path, std::size_t count) {
    HANDLE file = win32::OpenForReading(path);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    std::string start(count, '\0');
    DWORD n = 0;
    const bool ok = ::ReadFile(file, start.data(), static_cast<DWORD>(count), &n, nullptr);
    ::CloseHandle(file);
    // A failed read gives nullopt, like a failed open; a short read keeps only the bytes read.
    if (!ok) return std::nullopt;
    start.resize(n);
    return start;
}

unzFile OpenArchive(const std::string& path) {
    // The last field is the opaque value passed first to each function; none is needed here.
    zlib_filefunc64_def functions{Open, Read, Write, Tell, Seek, Close, Error, nullptr};
    return unzOpen2_64(path.c_str(), &functions);
}
