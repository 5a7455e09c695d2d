#pragma once
// Reading a whole file into memory: the settings file, a plain application document, the
// municipality list. Every reader caps the size, so that a huge file or a device cannot exhaust
// memory, and refuses what is no regular file, so that a FIFO of that name cannot hold a run.
#include <cstddef>
#include <optional>
#include <string>

namespace files {

// The whole file as bytes; nullopt only when it does not exist. A file that exists but cannot be
// read (no permission, a folder, a FIFO or a device of that name) throws std::system_error, so that
// a caller never mistakes it for a missing file; one of more than maxBytes throws it with EFBIG.
// Never waits for a writer at the other end of a FIFO.
std::optional<std::string> ReadIfExists(const std::string& path, std::size_t maxBytes);

// The same for callers to whom every failure means "nothing to read": nullopt also when the file
// exists but cannot be read.
std::optional<std::string> ReadAll(const std::string& path, std::size_t maxBytes);

}  // namespace files
