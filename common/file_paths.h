#pragma once
// Taking paths apart the way the file helpers and the converter's checks need it.
#include <string>

namespace files {

// The folder part of the path: "." for a bare name, "/" for a name in the root.
std::string FolderOf(const std::string& path);
// The final component.
std::string NameOf(const std::string& path);
// A name inside a folder, joined by the separator that every name of the platform takes (Windows
// turns "/" into "\" everywhere except inside a "\\?\" name): the one place folder and name meet.
std::string JoinPath(const std::string& folder, const std::string& name);

// The folder of the running program, without a trailing separator; empty when the system does not
// say. The data shipped beside the program is found from it.
std::string ProgramFolder();

// The path that symbolic links at the end of `path` finally lead to (the path itself when it is no
// link); the target need not exist. Throws std::system_error for a loop of links.
std::string FinalPath(const std::string& path);

// Whether the path, links followed, names a regular file.
bool IsRegularFile(const std::string& path);

}  // namespace files
