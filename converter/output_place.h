#pragma once
// The platform's part of the output check: which names are one file, and when the output file is
// created or emptied.
#include <string>

namespace output {

// Whether something exists under the name (links followed).
bool Exists(const std::string& path);

// Whether both names exist and are one file (or folder), whatever links or spellings lead there.
bool SameFile(const std::string& a, const std::string& b);

// After the output has passed its checks. On Linux the output is created or emptied now, as users
// of the converter expect; on Windows an existing PDF, which a viewer may hold, is left whole until
// the new one replaces it. False when that fails.
bool Prepare(const std::string& outName);

// After an error that ends the run once the output was prepared: brings the output to the state
// Prepare leaves on Linux (an empty file), so that both builds leave the same files behind.
void LeaveEmpty(const std::string& outName);

// Whether two final path components name one entry of a folder: exactly equal on Linux, equal
// without regard to case on Windows, whose file systems ignore it.
bool SameName(const std::string& a, const std::string& b);

}  // namespace output
