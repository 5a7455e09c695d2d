#pragma once
// A ZIP archive held in a string, opened through minizip's file functions: the converter reads an
// archive handed to it in memory, and the tests write their fixture archives the same way.
#include <ioapi.h>

#include <algorithm>
#include <string>
#include <string_view>

// The archive's bytes and the place minizip has got to. Made over a view, it is read only; made
// over a string, writes go into that string. It must outlive the archive opened on it.
class ZipMemoryFile {
public:
    explicit ZipMemoryFile(std::string_view archive) : bytes_(archive) {}
    explicit ZipMemoryFile(std::string& grown) : bytes_(grown), grown_(&grown) {}

    // For unzOpen2_64 and zipOpen2_64.
    zlib_filefunc64_def Functions() { return {Open, Read, Write, Tell, Seek, Close, Error, this}; }

private:
    static ZipMemoryFile& Of(voidpf stream) { return *static_cast<ZipMemoryFile*>(stream); }

    static voidpf ZCALLBACK Open(voidpf opaque, const void*, int) { return opaque; }

    static uLong ZCALLBACK Read(voidpf, voidpf stream, void* buf, uLong size) {
        ZipMemoryFile& f = Of(stream);
        uLong n = static_cast<uLong>(std::min<ZPOS64_T>(size, f.bytes_.size() - f.at_));
        std::copy_n(f.bytes_.data() + f.at_, n, static_cast<char*>(buf));
        f.at_ += n;
        return n;
    }

    static uLong ZCALLBACK Write(voidpf, voidpf stream, const void* buf, uLong size) {
        ZipMemoryFile& f = Of(stream);
        if (!f.grown_) return 0;
        if (f.grown_->size() < f.at_ + size) f.grown_->resize(f.at_ + size);
        std::copy_n(static_cast<const char*>(buf), size, f.grown_->data() + f.at_);
        f.bytes_ = *f.grown_;
        f.at_ += size;
        return size;
    }

    static ZPOS64_T ZCALLBACK Tell(voidpf, voidpf stream) { return Of(stream).at_; }

    static long ZCALLBACK Seek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
        ZipMemoryFile& f = Of(stream);
        const ZPOS64_T size = f.bytes_.size();
        ZPOS64_T base = origin == ZLIB_FILEFUNC_SEEK_SET ? 0 : origin == ZLIB_FILEFUNC_SEEK_CUR ? f.at_ : size;
        if (offset > size || base > size - offset) return -1;
        f.at_ = base + offset;
        return 0;
    }

    static int ZCALLBACK Close(voidpf, voidpf) { return 0; }
    static int ZCALLBACK Error(voidpf, voidpf) { return 0; }

    std::string_view bytes_;
    std::string* grown_ = nullptr;
    ZPOS64_T at_ = 0;
};
