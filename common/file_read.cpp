/*
 * Wraps ReadIfExists so that any std::system_error, such as a folder or an oversized file, becomes
 * nullopt.
 */
#include "file_read.h"

#include <system_error>

namespace files {

std::optional<std::string> ReadAll(const std::string& path, std::size_t maxBytes) {
    try {
        return ReadIfExists(path, maxBytes);
    } catch (const std::system_error&) {
        return std::nullopt;
    }
}

}  // namespace files
