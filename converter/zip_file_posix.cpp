/*
 * Opens archives with standard streams and minizip's default file functions; a file shorter than
 * count yields fewer bytes.
 */
#include <fstream>

#include "zip_file.h"

std::optional<std::string> ReadArchiveStart(const std::string& path, std::size_t count) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::string start(count, '\0');
    file.read(start.data(), static_cast<std::streamsize>(count));
    start.resize(static_cast<std::size_t>(file.gcount()));
    return start;
}

unzFile OpenArchive(const std::string& path) { return unzOpen64(path.c_str()); }
