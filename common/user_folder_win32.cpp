/*
 * Places the user folder under LOCALAPPDATA, or returns "" when that variable is unset or empty.
 */
#include "environment.h"
#include "user_folder.h"

namespace userfolder {

const char* const kRequiredVariable = "LOCALAPPDATA";

std::string Path() {
    const std::string local = env::Get("LOCALAPPDATA").value_or("");
    return local.empty() ? "" : local + "\\Tessvik";
}

}  // namespace userfolder
