#include "settings_lock.h"

#include "file_paths.h"

namespace settingsfile {

LockedByAnother::LockedByAnother() : std::runtime_error("the settings file is locked by another program") {}

std::string LockFilePath(const std::string& settingsPath) {
    const std::string target = files::FinalPath(settingsPath);
    return files::FolderOf(target) + "/." + files::NameOf(target) + ".lock";
}

void WriteLock::Replace(std::string_view bytes, files::Flush flush) const {
    files::ReplaceFile(path_, bytes, flush, files::InPlace::UnderLock);
}

}  // namespace settingsfile
