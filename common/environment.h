#pragma once
// Environment variables as UTF-8 on every platform (Windows keeps them in UTF-16: a user name in
// Japanese is part of %LOCALAPPDATA%).
#include <optional>
#include <string>

namespace env {

// The variable's value; nullopt when it is not set.
std::optional<std::string> Get(const char* name);

// Removes the variable from this process and the programs it starts.
void Unset(const char* name);

}  // namespace env
