#include "settings_access.h"

namespace launcher {

// A held reading is handed out as a copy and leaves undecodable_ as the reading that filled it set
// it; otherwise each call reads afresh, and no System or no bytes give an empty file with
// undecodable_ false.
TMemIniFile SettingsFile::Read() const {
    if (held_) return *held_;
    undecodable_ = false;
    std::optional<std::string> bytes = system_ ? system_->ReadSettings(path_) : std::nullopt;
    if (!bytes) return {};
    std::optional<TMemIniFile> ini = TMemIniFile::FromBytes(*bytes);
    undecodable_ = !ini;
    return ini ? std::move(*ini) : TMemIniFile();
}

void SettingsFile::Update(const std::function<void(TMemIniFile&)>& change) const {
    if (!system_) throw std::logic_error("settings file written before it was named");
    // The lambda runs inside the System's locked update; throwing from it leaves the file as it
    // was, and a missing file starts from an empty one.
    system_->UpdateSettings(path_, [&](const std::optional<std::string>& bytes) {
        TMemIniFile ini;
        // A file that cannot be decoded is never rewritten from nothing.
        if (bytes) {
            std::optional<TMemIniFile> read = TMemIniFile::FromBytes(*bytes);
            if (!read) throw UndecodableSettingsError();
            ini = std::move(*read);
        }
        change(ini);
        return ini.ToBytes();
    });
}

}  // namespace launcher
