// Windows ships no Mincho with these characters by default: both fonts are the files made at build
// time, in the folder fonts beside the program. Read in place as on Linux, so that the original
// fonts can stand in for them under the same names.
#include <algorithm>

#include "file_paths.h"
#include "rare_font_source.h"
#include "win32_io.h"

namespace pelmora {

namespace {

class FileFontBytes final : public FontBytes {
public:
    FileFontBytes(HANDLE file, std::uint64_t size) : file_(file), size_(size) {}
    ~FileFontBytes() override { ::CloseHandle(file_); }
    bool Read(std::uint64_t offset, std::size_t size, std::string& out) override {
        if (offset > size_ || size > size_ - offset) return false;
        out.resize(size);
        for (std::size_t done = 0; done < size;) {
            OVERLAPPED at{};
            at.Offset = static_cast<DWORD>((offset + done) & 0xFFFFFFFF);
            at.OffsetHigh = static_cast<DWORD>((offset + done) >> 32);
            DWORD n = 0;
            const DWORD want = static_cast<DWORD>(std::min<std::size_t>(size - done, 1u << 30));
            if (!::ReadFile(file_, out.data() + done, want, &n, &at) || n == 0) return false;
            done += n;
        }
        return true;
    }

private:
    HANDLE file_;
    std::uint64_t size_;
};

std::unique_ptr<FontBytes> OpenFile(const std::string& path) {
    HANDLE file = win32::OpenForReading(path);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    LARGE_INTEGER size;
    if (!win32::IsRegular(file) || !::GetFileSizeEx(file, &size)) {
        ::CloseHandle(file);
        return nullptr;
    }
    return std::make_unique<FileFontBytes>(file, static_cast<std::uint64_t>(size.QuadPart));
}

}  // namespace

std::vector<RareFontSource> RareFontSources() {
    std::vector<RareFontSource> sources;
    const std::string fonts = files::ProgramFolder() + "\\fonts\\";
    if (auto mincho = OpenFile(fonts + kRareMinchoFile)) sources.push_back({kRareMinchoName, std::move(mincho)});
    if (auto serif = OpenFile(fonts + kRareSerifFile)) sources.push_back({kRareSerifName, std::move(serif)});
    return sources;
}

}  // namespace pelmora
