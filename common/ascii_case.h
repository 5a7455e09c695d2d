#pragma once
// ASCII letter case, for the names that are compared without regard to it: settings keys, ZIP
// member names, encoding names. Other bytes, UTF-8 included, are left as they are, so a Japanese
// name is never folded by some locale's rules.
#include <algorithm>
#include <string>
#include <string_view>

namespace ascii {

constexpr char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

inline std::string Lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = Lower(c);
    return out;
}

inline bool EqualNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

}  // namespace ascii
