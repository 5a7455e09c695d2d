#pragma once
// The temporary files beside a file that is replaced by a rename. Named
// ".<name>.~tmp-<pid>-<six letters>": a name no user gives a file, carrying the writer's process
// id, so that a leftover is removed only when it is provably a temporary of a writer that is gone.
// A user's own ".Tessvik.ini.backup" never matches.
#include <optional>
#include <string>
#include <string_view>

namespace files {

// Creates a new temporary beside `target` (the path links finally lead to) with mode 0666, so
// that the umask (and a folder's default ACL) decides a new file's permissions exactly as for any
// file the user makes; tmpPath receives its name. Returns the open descriptor, or -1 with errno set.
// On Windows the descriptor is the C runtime's, over a handle that shares reading and deleting.
int CreateTemporary(const std::string& target, std::string& tmpPath);

// A writer killed between creating its temporary file and renaming it leaves that file behind;
// without this they would pile up, one per killed run. Removes only our own temporaries of
// `target` whose writer no longer runs.
void RemoveLeftoverTemporaries(const std::string& target);

// What both platforms share of the naming: the start of every temporary's name of `target`, a
// new name for this process, and the writer's process id when `name` is one of them.
std::string TemporaryPrefix(const std::string& target);
std::string NewTemporaryName(const std::string& target, unsigned long pid);
std::optional<unsigned long> TemporaryWriter(std::string_view name, std::string_view prefix);

}  // namespace files
