#include "settings_access.h"

#include "file_read.h"
#include "settings_lock.h"
#include "settings_text.h"

namespace launcher {

TMemIniFile SettingsFile::Read() const {
    if (held_) return *held_;
    std::optional<std::string> bytes = files::ReadAll(path_, settingsfile::kMaxSettingsBytes);
    undecodable_ = false;
    if (!bytes) return {};
    std::optional<TMemIniFile> ini = TMemIniFile::FromBytes(*bytes);
    undecodable_ = !ini;
    return ini ? std::move(*ini) : TMemIniFile();
}

void SettingsFile::Update(const std::function<void(TMemIniFile&)>& change) const {
    settingsfile::WriteLock lock(path_);
    TMemIniFile ini;
    // A file that exists but cannot be read or decoded throws here, so it is never rewritten from
    // nothing.
    if (std::optional<std::string> bytes = files::ReadIfExists(path_, settingsfile::kMaxSettingsBytes)) {
        std::optional<TMemIniFile> read = TMemIniFile::FromBytes(*bytes);
        if (!read) throw UndecodableSettingsError();
        ini = std::move(*read);
    }
    change(ini);
    lock.Replace(ini.ToBytes());
}

}  // namespace launcher
