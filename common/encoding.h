#pragma once
// Text in another encoding turned into UTF-8 by the C library's iconv (on Windows by the system's
// code pages): CP932 settings files, and application documents that declare an encoding the XML
// parser does not read itself.
#include <optional>
#include <string>
#include <string_view>

namespace encoding {

// Whether iconv knows the encoding by that name.
bool Known(const std::string& name);

// The bytes, text in the named encoding, as UTF-8; nullopt when they are not text of that
// encoding (or iconv does not know it).
std::optional<std::string> ToUtf8(std::string_view bytes, const std::string& name);

}  // namespace encoding
