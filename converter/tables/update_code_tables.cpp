// update-code-tables INSTALLED_INI USER_INI
//
// Run by the start scripts before every start of either program: adds to the user's Tessvik.ini
// the codes that the installed Tessvik.ini has and the user's lacks, and keeps the file as it was
// in Tessvik.ini.bak when anything was added. Never stands in the way of the start: whatever goes
// wrong is said on standard error and the user's file is left as it is.
#include <sys/stat.h>

#include <cstdio>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

#include "code_tables.h"
#include "settings.h"
#include "settings_lock.h"
#include "settings_text.h"

namespace {

int Fail(const std::string& what) {
    std::fprintf(stderr, "tessvik: code tables not updated: %s\n", what.c_str());
    return 1;
}

// Parsed; nullopt when the file does not exist.
std::optional<Settings> Load(const std::string& path) {
    std::optional<std::string> bytes = files::ReadIfExists(path, settingsfile::kMaxSettingsBytes);
    if (!bytes) return std::nullopt;
    try {
        return Settings::FromBytes(*bytes);
    } catch (const SettingsError& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: update-code-tables INSTALLED_INI USER_INI\n");
        return 2;
    }
    const std::string shippedPath = argv[1], userPath = argv[2];
    try {
        std::optional<Settings> shipped = Load(shippedPath);
        if (!shipped) return Fail(shippedPath + " does not exist");

        // Every start comes here, and nearly always nothing is missing: find that out from a
        // plain reading, without the lock. Writers replace the file whole, so a reading is never torn.
        std::optional<Settings> user = Load(userPath);
        if (!user || !codetables::AddMissingCodes(*user, *shipped).any()) return 0;

        // Something is missing: add it to a fresh reading under the lock, so that nothing another
        // writer saved since the first reading is lost.
        settingsfile::WriteLock lock(userPath);
        std::optional<std::string> before = files::ReadIfExists(userPath, settingsfile::kMaxSettingsBytes);
        if (!before) return 0;
        Settings fresh;
        try {
            fresh = Settings::FromBytes(*before);
        } catch (const SettingsError& e) {
            return Fail(userPath + ": " + e.what());
        }
        codetables::Added added = codetables::AddMissingCodes(fresh, *shipped);
        if (!added.any()) return 0;

        const std::string backup = userPath + ".bak";
        files::ReplaceFile(backup, *before);
        // The backup is as private as the file it copies.
        struct stat st {};
        if (::stat(userPath.c_str(), &st) == 0) ::chmod(backup.c_str(), st.st_mode & 07777);
        lock.Replace(fresh.Serialize());
        std::fprintf(stderr, "tessvik: %d code(s) of the installed code tables added to %s; the file as it was is %s\n",
                     added.keys, userPath.c_str(), backup.c_str());
        return 0;
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
}
