/*
 * Reads and removes environment variables through the UTF-16 Windows calls, converting names and
 * values at the boundary.
 */
#include "environment.h"
#include "win32_io.h"

namespace env {

std::optional<std::string> Get(const char* name) {
    const std::wstring wide = win32::Widen(name);
    DWORD n = ::GetEnvironmentVariableW(wide.c_str(), nullptr, 0);
    // Zero means either unset or set but empty; the last error tells which.
    if (n == 0) return ::GetLastError() == ERROR_ENVVAR_NOT_FOUND ? std::nullopt : std::optional<std::string>("");
    std::wstring value(n, L'\0');
    n = ::GetEnvironmentVariableW(wide.c_str(), value.data(), n);
    // The sizing call counts the terminator and the filling call does not, so the resize drops it.
    value.resize(n);
    return win32::Narrow(value);
}

void Unset(const char* name) { ::SetEnvironmentVariableW(win32::Widen(name).c_str(), nullptr); }

}  // namespace env
