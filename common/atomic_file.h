#pragma once
// Replacing a file's content so that a reader sees either the old content or the new, never half
// of it: the settings file and the PDFs are both written this way.
//
// The files are the user's, kept as users keep them: a symbolic link into a dotfiles folder, a
// second hard link, a read-only file, a folder they may not write. The write goes to the file the
// link points at and leaves what it finds as it found it (owner, group, mode, links); a file the
// user made read-only is not replaced.
#include <string>
#include <string_view>

namespace files {

// Whether ReplaceFile waits for the new content to reach the disk.
enum class Flush { ToDisk, No };

// Whether the file may be rewritten in place where a rename would change what the user set up (a
// file with more than one hard link, an owner or group that cannot be given to the new file, a
// folder the user may not write). Only a writer that keeps every other writer out may: the
// holder of the settings file's WriteLock.
enum class InPlace { Never, UnderLock };

// Replaces the content of the file the path finally names (a symbolic link stays and points at the
// new content) atomically: temporary file beside it, flushed to disk, renamed over it. An existing
// file keeps its mode, owner and group; a new one gets 0666 less the umask. A path that names
// something other than a regular file, or a file the user may not write, is refused.
// With InPlace::UnderLock the cases above are rewritten in place instead (room reserved first,
// written, truncated, flushed).
// Throws std::system_error when anything fails, leaving the old file as it was.
void ReplaceFile(const std::string& path, std::string_view bytes, Flush flush = Flush::ToDisk,
                 InPlace inPlace = InPlace::Never);

// What would stop ReplaceFile(path) without a lock, found out without changing anything the user
// can see: whether a temporary file can be made beside the file the path finally names.
enum class ReplaceCheck { Ok, NotARegularFile, FileNotWritable, FolderNotWritable, FolderMissing, Failed };
ReplaceCheck CheckReplace(const std::string& path);

}  // namespace files
