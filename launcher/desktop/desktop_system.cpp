#include "desktop_system.h"

#include <filesystem>

#include "file_read.h"
#include "settings_lock.h"
#include "settings_text.h"

namespace launcher {

std::string DesktopSystem::CurrentFolder() const {
    std::error_code ignored;
    std::u8string folder = std::filesystem::current_path(ignored).u8string();
    return std::string(folder.begin(), folder.end());
}

std::optional<std::string> DesktopSystem::ReadSettings(const std::string& path) const {
    return files::ReadAll(path, settingsfile::kMaxSettingsBytes);
}

void DesktopSystem::UpdateSettings(const std::string& path, const SettingsChange& change) {
    settingsfile::WriteLock lock(path);
    // A file that exists but cannot be read throws here, so that it is never rewritten from nothing.
    std::string bytes = change(files::ReadIfExists(path, settingsfile::kMaxSettingsBytes));
    lock.Replace(bytes);
}

}  // namespace launcher
