#pragma once
// The bytes of a font file, read piece by piece where a reader asks: an installed font can be
// tens of megabytes, of which a document needs a few kilobytes.
#include <cstdint>
#include <string>
#include <string_view>

namespace pelmora {

class FontBytes {
public:
    virtual ~FontBytes() = default;
    // Exactly size bytes from offset into out; false when the file is shorter or cannot be read.
    virtual bool Read(std::uint64_t offset, std::size_t size, std::string& out) = 0;
};

// A font held in memory: a small file read whole, or bytes handed in by the embedding page.
class MemoryFontBytes final : public FontBytes {
public:
    explicit MemoryFontBytes(std::string bytes) : bytes_(std::move(bytes)) {}
    bool Read(std::uint64_t offset, std::size_t size, std::string& out) override {
        if (offset > bytes_.size() || size > bytes_.size() - offset) return false;
        out.assign(bytes_, static_cast<std::size_t>(offset), size);
        return true;
    }

private:
    std::string bytes_;
};

}  // namespace pelmora
