// The code-table update for the browser page: what the desktop's start scripts run before every
// start (update_code_tables.cpp), as a function the page's system calls on its own files when the
// page opens, so that the codes a newer page carries reach a settings file an older one left.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "code_tables.h"
#include "file_read.h"
#include "settings.h"
#include "settings_lock.h"
#include "settings_text.h"

// 1 when the user's file holds every shipped code now (or there is no user's file), 0 when it
// could not be read or written; then it is left as it was, and why is on standard error.
extern "C" EMSCRIPTEN_KEEPALIVE int tessvik_add_missing_codes(const char* installedPath, const char* userPath) {
    try {
        std::optional<std::string> shipped = files::ReadIfExists(installedPath, settingsfile::kMaxSettingsBytes);
        if (!shipped) throw std::runtime_error(std::string(installedPath) + " does not exist");
        settingsfile::WriteLock lock(userPath);
        std::optional<std::string> bytes = files::ReadIfExists(userPath, settingsfile::kMaxSettingsBytes);
        if (!bytes) return 1;
        Settings user = Settings::FromBytes(*bytes);
        if (!codetables::AddMissingCodes(user, Settings::FromBytes(*shipped)).any()) return 1;
        lock.Replace(user.Serialize());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tessvik: code tables not updated: %s\n", e.what());
        return 0;
    }
}
