#include "code_tables.h"

#include <algorithm>

namespace codetables {
namespace {

const Settings::Section* FindSection(const Settings& s, std::string_view name) {
    auto it = std::find_if(s.sections().begin(), s.sections().end(),
                           [&](const Settings::Section& sec) { return sec.name == name; });
    return it == s.sections().end() ? nullptr : &*it;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

bool HasKey(const Settings::Section& sec, std::string_view key) {
    return std::any_of(sec.entries.begin(), sec.entries.end(),
                       [&](const Settings::Entry& e) { return EqualNoCase(e.key, key); });
}

}  // namespace

Added AddMissingCodes(Settings& user, const Settings& shipped) {
    Added added;
    for (std::string_view name : kSections) {
        const Settings::Section* from = FindSection(shipped, name);
        if (!from || from->entries.empty()) continue;
        const Settings::Section* mine = FindSection(user, name);
        if (!mine) ++added.sections;
        for (const Settings::Entry& e : from->entries) {
            // Looked up afresh: Set may have appended the section, moving what was found before.
            mine = FindSection(user, name);
            if (mine && HasKey(*mine, e.key)) continue;
            user.Set(name, e.key, e.value);
            ++added.keys;
        }
    }
    return added;
}

}  // namespace codetables
