/*
 * Picks the Linux data folder from the environment, preferring an absolute XDG_DATA_HOME over HOME
 * and returning "" when neither gives one.
 */
#include "environment.h"
#include "user_folder.h"

namespace userfolder {

const char* const kRequiredVariable = "HOME";

std::string Path() {
    const std::string data = env::Get("XDG_DATA_HOME").value_or("");
    if (!data.empty() && data[0] == '/') return data + "/tessvik";
    const std::string home = env::Get("HOME").value_or("");
    if (!home.empty()) return home + "/.local/share/tessvik";
    return "";
}

}  // namespace userfolder
