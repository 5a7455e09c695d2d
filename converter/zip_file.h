#pragma once
// Opening an archive on disk for minizip, the platform's way: on Windows through the wide-name
// calls with every kind of sharing, so that any name opens and no other program is kept from
// saving the file meanwhile.
#include <unzip.h>

#include <optional>
#include <string>

// Up to `count` bytes from the start of the file; nullopt when it cannot be opened.
std::optional<std::string> ReadArchiveStart(const std::string& path, std::size_t count);

// The archive opened for reading; nullptr when it cannot be opened or is no archive.
unzFile OpenArchive(const std::string& path);
