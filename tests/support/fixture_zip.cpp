/*
 * Builds ZIP archives in memory through minizip's zip API and reads fixture files by name. Zip
 * writes each member as a raw deflate stream into a string through a memory-backed table of file
 * functions. Every member gets the same fixed timestamp, and names that are not pure ASCII are
 * flagged as UTF-8. ZipFixture wraps one fixture as a single member, and WriteZip writes that
 * archive to disk.
 */
#include "fixture_zip.h"

#include <zip.h>

#include <algorithm>
#include <stdexcept>

#include "temp_files.h"
#include "zip_memory.h"

namespace fixture {

std::string Read(std::string_view name) {
    return runtest::ReadFile(std::string(TESSVIK_FIXTURES) + "/" + std::string(name));
}

namespace {

bool IsAscii(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

std::string Zip(const std::vector<std::pair<std::string, std::string>>& members) {
    std::string bytes;
    // The archive is written into bytes through file's functions; bytes is returned only after
    // zipClose has finished it.
    ZipMemoryFile file(bytes);
    zlib_filefunc64_def functions = file.Functions();
    zipFile archive = zipOpen2_64("fixture.zip", APPEND_STATUS_CREATE, nullptr, &functions);
    if (!archive) throw std::runtime_error("zip: cannot start the archive");
    zip_fileinfo info{};
    info.tmz_date.tm_mday = 1;
    info.tmz_date.tm_year = 1980;
    for (const auto& [name, bytes] : members) {
        // Bit 11 of the general-purpose flag marks the name as UTF-8. "shinsei.xml" gets 0, and
        // any name with a byte of 0x80 or above gets 2048.
        const uLong utf8Name = IsAscii(name) ? 0 : 1u << 11;
        // A negative window size makes zlib write raw deflate data with no zlib header, which is
        // what a ZIP member holds.
        bool ok = zipOpenNewFileInZip4_64(archive, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                          Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                          nullptr, 0, 0, utf8Name, 0) == ZIP_OK;
        ok = ok && zipWriteInFileInZip(archive, bytes.data(), static_cast<unsigned>(bytes.size())) == ZIP_OK;
        // The close comes first in the expression, so it runs even when the open or the write
        // failed.
        ok = zipCloseFileInZip(archive) == ZIP_OK && ok;
        if (!ok) {
            zipClose(archive, nullptr);
            throw std::runtime_error("zip: cannot add " + name);
        }
    }
    if (zipClose(archive, nullptr) != ZIP_OK) throw std::runtime_error("zip: cannot write the archive");
    return bytes;
}

std::string ZipFixture(std::string_view name, std::string_view member) {
    return Zip({{std::string(member), Read(name)}});
}

void WriteZip(const std::string& path, std::string_view name, std::string_view member) {
    runtest::WriteFile(path, ZipFixture(name, member));
}

}  // namespace fixture
