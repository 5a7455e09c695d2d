/*
 * Reads and removes environment variables through the C library, whose values are already byte
 * strings.
 */
#include <cstdlib>

#include "environment.h"

namespace env {

std::optional<std::string> Get(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

void Unset(const char* name) { ::unsetenv(name); }

}  // namespace env
