/*
 * Unpacks the installation pack. Inflate turns the whole zlib stream into memory, then
 * UnpackInstallation reads records from it with Number and Take, which share an advancing offset
 * and throw std::runtime_error when a record runs past the end, and it writes each file under the
 * folder.
 */
#include "installation_pack.h"

#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace web {
namespace {

std::string Inflate(const std::string& packed) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) throw std::runtime_error("installation data: inflateInit failed");
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = static_cast<uInt>(packed.size());
    std::string out;
    // Output is collected in 64 KiB pieces until inflate stops returning Z_OK.
    char chunk[1 << 16];
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof chunk;
        rc = inflate(&z, Z_NO_FLUSH);
        out.append(chunk, sizeof chunk - z.avail_out);
    }
    inflateEnd(&z);
    // Any end other than Z_STREAM_END, including input that runs out mid-stream, counts as
    // damaged.
    if (rc != Z_STREAM_END) throw std::runtime_error("installation data: damaged");
    return out;
}

// Reads size bytes little-endian: bytes 0x05 0x01 give 5 + 1 × 256 = 261.
std::uint32_t Number(const std::string& bytes, std::size_t& at, int size) {
    if (at + size > bytes.size()) throw std::runtime_error("installation data: cut short");
    std::uint32_t n = 0;
    for (int i = 0; i < size; ++i) n |= std::uint32_t(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    at += size;
    return n;
}

std::string Take(const std::string& bytes, std::size_t& at, std::size_t size) {
    // Compares size against what is left, so a huge size cannot wrap the sum.
    if (size > bytes.size() - at) throw std::runtime_error("installation data: cut short");
    std::string part = bytes.substr(at, size);
    at += size;
    return part;
}

}  // namespace

void UnpackInstallation(const std::string& packed, const std::string& folder) {
    const std::string files = Inflate(packed);
    // Records follow one another until the inflated bytes end; an empty pack writes nothing.
    for (std::size_t at = 0; at < files.size();) {
        std::string name = Take(files, at, Number(files, at, 2));
        std::string bytes = Take(files, at, Number(files, at, 4));
        std::filesystem::path path = std::filesystem::path(folder) / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
}

}  // namespace web
