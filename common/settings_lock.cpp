/*
 * Shared pieces of the settings write lock: the error thrown when the lock stays taken, the
 * doubling pause between tries, the companion lock file's path, and replacing the file under the
 * lock.
 */
#include "settings_lock.h"

#include <algorithm>
#include <thread>

#include "file_paths.h"

namespace settingsfile {

LockedByAnother::LockedByAnother() : std::runtime_error("the settings file is locked by another program") {}

LockWait::LockWait(std::chrono::milliseconds wait) : deadline_(std::chrono::steady_clock::now() + wait) {}

bool LockWait::Pause() {
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline_) return false;
    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(pause_, deadline_ - now));
    // Successive pauses are 1, 2, 4, 8, 16 and 32 ms, then 50 ms.
    pause_ = std::min(pause_ * 2, std::chrono::milliseconds(50));
    return true;
}

std::string LockFilePath(const std::string& settingsPath) {
    const std::string target = files::FinalPath(settingsPath);
    return files::JoinPath(files::FolderOf(target), "." + files::NameOf(target) + ".lock");
}

void WriteLock::Replace(std::string_view bytes, files::Flush flush) const {
    files::ReplaceFile(path_, bytes, flush, files::InPlace::UnderLock);
}

}  // namespace settingsfile
