#pragma once
// The one way either program writes the shared settings file: take an exclusive advisory lock,
// read the file afresh, change the copy, write it through a temporary file in the same folder and
// rename that over the old one. Readers never see a torn file and no writer undoes another's
// change made between its own read and write.
#include <optional>
#include <string>
#include <string_view>

namespace settingsfile {

// Exclusive advisory lock on a hidden companion file ("<folder>/.<name>.lock") for as long as the
// object lives. The settings file itself cannot carry the lock: the rename replaces its inode.
// Taking it also removes the temporary files that writers killed before their rename left behind.
class WriteLock {
public:
    explicit WriteLock(const std::string& settingsPath);
    ~WriteLock();
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

private:
    int fd_ = -1;
};

// The whole file as bytes; nullopt when it does not exist or cannot be opened.
std::optional<std::string> ReadAll(const std::string& path);

// The whole file as bytes; nullopt only when it does not exist. A file that exists but cannot be
// read (no permission, a folder of that name) throws std::system_error, so that a caller never
// mistakes it for a missing file and rewrites it from nothing.
std::optional<std::string> ReadIfExists(const std::string& path);

// Replaces the file's content atomically: temporary file beside it, flushed to disk, renamed over
// it. An existing file's permission bits are kept. Throws std::system_error when anything fails,
// leaving the old file as it was.
void ReplaceFile(const std::string& path, std::string_view bytes);

}  // namespace settingsfile
