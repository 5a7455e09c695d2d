#pragma once
// The launcher's access to Tessvik.ini: every group of accesses reads the file afresh, and every
// change is written under the settings lock onto a fresh reading, so that nothing the converter
// wrote in between is lost. A file whose bytes cannot be decoded is read as empty and never
// written, or its code tables would be lost. The bytes come and go through the System.
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "memini.h"
#include "system.h"

namespace launcher {

// Raised instead of writing a settings file whose bytes could not be decoded.
struct UndecodableSettingsError : std::runtime_error {
    UndecodableSettingsError() : std::runtime_error("settings file is neither UTF-8 nor CP932") {}
};

class SettingsFile {
public:
    SettingsFile() = default;
    SettingsFile(System& system, std::string path) : system_(&system), path_(std::move(path)) {}

    const std::string& Path() const { return path_; }

    // The settings as they are now: empty when there is no file or it cannot be read, and also
    // when its bytes cannot be decoded (then Undecodable() is true until the next reading).
    TMemIniFile Read() const;
    bool Undecodable() const { return undecodable_; }

    // Takes the write lock, reads the file afresh, applies the change and replaces the file.
    // Throws UndecodableSettingsError for a file that exists but cannot be decoded, and whatever
    // the lock or the file system throws; the file then stays as it was.
    void Update(const std::function<void(TMemIniFile&)>& change) const;

    // While it lives, Read() gives one reading: the steps of the start-up read the file one after
    // another, within moments, and a large file must not be read four times before the window
    // shows.
    class HeldReading {
    public:
        explicit HeldReading(const SettingsFile& file) : file_(file) { file_.held_ = file_.Read(); }
        ~HeldReading() { file_.held_.reset(); }
        HeldReading(const HeldReading&) = delete;
        HeldReading& operator=(const HeldReading&) = delete;

    private:
        const SettingsFile& file_;
    };

private:
    System* system_ = nullptr;  // none: no file yet, reads as empty
    std::string path_;
    mutable bool undecodable_ = false;
    mutable std::optional<TMemIniFile> held_;
};

}  // namespace launcher
