#include "fixture_zip.h"

#include <minizip/zip.h>

#include <algorithm>
#include <stdexcept>

#include "temp_files.h"

namespace fixture {

std::string Read(std::string_view name) { return runtest::ReadFile(std::string(TESSVIK_FIXTURES) + "/" + std::string(name)); }

namespace {

// The archive is written into a string through minizip's file functions.
struct MemoryFile {
    std::string bytes;
    size_t at = 0;
};

voidpf ZCALLBACK Open(voidpf opaque, const void*, int) { return opaque; }

uLong ZCALLBACK ReadBytes(voidpf, voidpf stream, void* buf, uLong size) {
    auto* f = static_cast<MemoryFile*>(stream);
    uLong n = static_cast<uLong>(std::min<size_t>(size, f->bytes.size() - f->at));
    std::copy_n(f->bytes.data() + f->at, n, static_cast<char*>(buf));
    f->at += n;
    return n;
}

uLong ZCALLBACK WriteBytes(voidpf, voidpf stream, const void* buf, uLong size) {
    auto* f = static_cast<MemoryFile*>(stream);
    if (f->bytes.size() < f->at + size) f->bytes.resize(f->at + size);
    std::copy_n(static_cast<const char*>(buf), size, f->bytes.data() + f->at);
    f->at += size;
    return size;
}

ZPOS64_T ZCALLBACK Tell(voidpf, voidpf stream) { return static_cast<MemoryFile*>(stream)->at; }

long ZCALLBACK Seek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto* f = static_cast<MemoryFile*>(stream);
    size_t base = origin == ZLIB_FILEFUNC_SEEK_SET ? 0 : origin == ZLIB_FILEFUNC_SEEK_CUR ? f->at : f->bytes.size();
    if (base + offset > f->bytes.size()) return -1;
    f->at = base + offset;
    return 0;
}

int ZCALLBACK Close(voidpf, voidpf) { return 0; }
int ZCALLBACK Error(voidpf, voidpf) { return 0; }

bool IsAscii(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

std::string Zip(const std::vector<std::pair<std::string, std::string>>& members) {
    MemoryFile file;
    zlib_filefunc64_def functions{Open, ReadBytes, WriteBytes, Tell, Seek, Close, Error, &file};
    zipFile archive = zipOpen2_64("fixture.zip", APPEND_STATUS_CREATE, nullptr, &functions);
    if (!archive) throw std::runtime_error("zip: cannot start the archive");
    zip_fileinfo info{};
    info.tmz_date.tm_mday = 1;
    info.tmz_date.tm_year = 1980;
    for (const auto& [name, bytes] : members) {
        const uLong utf8Name = IsAscii(name) ? 0 : 1u << 11;
        bool ok = zipOpenNewFileInZip4_64(archive, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                          Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                          nullptr, 0, 0, utf8Name, 0) == ZIP_OK;
        ok = ok && zipWriteInFileInZip(archive, bytes.data(), static_cast<unsigned>(bytes.size())) == ZIP_OK;
        ok = zipCloseFileInZip(archive) == ZIP_OK && ok;
        if (!ok) {
            zipClose(archive, nullptr);
            throw std::runtime_error("zip: cannot add " + name);
        }
    }
    if (zipClose(archive, nullptr) != ZIP_OK) throw std::runtime_error("zip: cannot write the archive");
    return file.bytes;
}

std::string ZipFixture(std::string_view name, std::string_view member) {
    return Zip({{std::string(member), Read(name)}});
}

void WriteZip(const std::string& path, std::string_view name, std::string_view member) {
    runtest::WriteFile(path, ZipFixture(name, member));
}

}  // namespace fixture
