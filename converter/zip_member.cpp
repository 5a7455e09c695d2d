#include "zip_member.h"

#include <unzip.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "ascii_case.h"
#include "tessvik_error.h"
#include "zip_file.h"
#include "zip_memory.h"

namespace {

[[noreturn]] void Unreadable(const std::string& reason) { throw TessvikError(ErrorNumber::FormDifferent, reason); }

const std::string kMember = "shinsei.xml in the archive";

struct UnzClose {
    void operator()(unzFile zf) const { unzClose(zf); }
};
using Archive = std::unique_ptr<std::remove_pointer_t<unzFile>, UnzClose>;

bool IsApplicationName(std::string_view name) {
    return ascii::EqualNoCase(name, "sinsei.xml") || ascii::EqualNoCase(name, "shinsei.xml");
}

// Goes through the directory in order; a member inside a folder has a "/" in its name and never
// matches.
std::string ChooseMember(unzFile zf) {
    std::vector<char> name(65536);
    unz64_file_pos chosen{};
    bool found = false;
    unz_global_info64 global;
    if (unzGetGlobalInfo64(zf, &global) != UNZ_OK) Unreadable("not a readable ZIP archive");
    // minizip cannot go to the first member of an archive that has none.
    for (int rc = global.number_entry == 0 ? UNZ_END_OF_LIST_OF_FILE : unzGoToFirstFile(zf);
         rc != UNZ_END_OF_LIST_OF_FILE; rc = unzGoToNextFile(zf)) {
        if (rc != UNZ_OK) Unreadable("not a readable ZIP archive");
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(zf, &info, name.data(), name.size(), nullptr, 0, nullptr, 0) != UNZ_OK)
            Unreadable("not a readable ZIP archive");
        if (IsApplicationName({name.data(), std::min<size_t>(info.size_filename, name.size())})) {
            if (unzGetFilePos64(zf, &chosen) != UNZ_OK) Unreadable("not a readable ZIP archive");
            found = true;
        }
    }
    if (!found) throw TessvikError(ErrorNumber::NoApplicationInZip, "shinsei.xml");

    unz_file_info64 info;
    if (unzGoToFilePos64(zf, &chosen) != UNZ_OK ||
        unzGetCurrentFileInfo64(zf, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        Unreadable(kMember + " cannot be read");
    if (info.flag & 1) Unreadable(kMember + " is encrypted");
    if (info.compression_method != 0 && info.compression_method != Z_DEFLATED)
        Unreadable(kMember + " is compressed by an unknown method");
    if (info.uncompressed_size > kMaxDocumentBytes) Unreadable(kMember + " is larger than 64 MiB");

    if (unzOpenCurrentFile(zf) != UNZ_OK) Unreadable(kMember + " cannot be read");
    // The recorded size may lie; the cap holds for what actually comes out, and a member that
    // inflates to more or less than its record, or fails its checksum, is not read.
    std::string bytes;
    std::vector<char> buffer(65536);
    for (;;) {
        int n = unzReadCurrentFile(zf, buffer.data(), static_cast<unsigned>(buffer.size()));
        if (n < 0) {
            unzCloseCurrentFile(zf);
            Unreadable(kMember + " cannot be read");
        }
        if (n == 0) break;
        if (bytes.size() + static_cast<size_t>(n) > kMaxDocumentBytes) {
            unzCloseCurrentFile(zf);
            Unreadable(kMember + " is larger than 64 MiB");
        }
        bytes.append(buffer.data(), static_cast<size_t>(n));
    }
    if (unzCloseCurrentFile(zf) != UNZ_OK || bytes.size() != info.uncompressed_size)
        Unreadable(kMember + " cannot be read");
    return bytes;
}

// A file of no bytes, or one that starts with the archive's end record, is an archive without
// members, as other ZIP tools read it; minizip cannot open either.
bool HasNoMembers(std::string_view start) { return start.empty() || start == "PK\x05\x06"; }

}  // namespace

std::string ReadZipMember(const std::string& path) {
    const std::optional<std::string> start = ReadArchiveStart(path, 4);
    if (!start) Unreadable("not a readable ZIP archive");
    if (HasNoMembers(*start)) throw TessvikError(ErrorNumber::NoApplicationInZip, "shinsei.xml");
    Archive zf(OpenArchive(path));
    if (!zf) Unreadable("not a readable ZIP archive");
    return ChooseMember(zf.get());
}

std::string ZipMemberFromBytes(std::string_view archive) {
    if (HasNoMembers(archive.substr(0, 4))) throw TessvikError(ErrorNumber::NoApplicationInZip, "shinsei.xml");
    ZipMemoryFile file(archive);
    zlib_filefunc64_def functions = file.Functions();
    Archive zf(unzOpen2_64("shinsei.zip", &functions));
    if (!zf) Unreadable("not a readable ZIP archive");
    return ChooseMember(zf.get());
}
