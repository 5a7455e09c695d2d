// Linux: the Mincho installed by the font package the Debian package recommends, read in place,
// and the serif font made at build time, which the package installs with its data. A folder
// install or a build carries both build-time files beside the program instead.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "file_paths.h"
#include "rare_font_source.h"

namespace pelmora {

namespace {

constexpr const char* kInstalledMincho = "/usr/share/fonts/truetype/ipamj/ipamjm.ttf";

class FileFontBytes final : public FontBytes {
public:
    explicit FileFontBytes(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
    ~FileFontBytes() override { ::close(fd_); }
    bool Read(std::uint64_t offset, std::size_t size, std::string& out) override {
        if (offset > size_ || size > size_ - offset) return false;
        out.resize(size);
        for (std::size_t done = 0; done < size;) {
            const ssize_t n = ::pread(fd_, out.data() + done, size - done, static_cast<off_t>(offset + done));
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }

private:
    int fd_;
    std::uint64_t size_;
};

std::unique_ptr<FontBytes> OpenFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<FileFontBytes>(fd, static_cast<std::uint64_t>(st.st_size));
}

// Beside the program, else where the package puts its data (/usr/lib/tessvik → /usr/share/tessvik).
std::unique_ptr<FontBytes> OpenShipped(const std::string& folder, const char* file) {
    if (auto bytes = OpenFile(folder + "/fonts/" + file)) return bytes;
    return OpenFile(folder + "/../../share/tessvik/fonts/" + file);
}

}  // namespace

std::vector<RareFontSource> RareFontSources() {
    std::vector<RareFontSource> sources;
    const std::string folder = files::ProgramFolder();
    if (auto mincho = OpenFile(kInstalledMincho))
        sources.push_back({kRareMinchoName, std::move(mincho)});
    else if (auto shipped = OpenShipped(folder, kRareMinchoFile))
        sources.push_back({kRareMinchoName, std::move(shipped)});
    if (auto serif = OpenShipped(folder, kRareSerifFile)) sources.push_back({kRareSerifName, std::move(serif)});
    return sources;
}

}  // namespace pelmora
