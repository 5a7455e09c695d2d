/*
 * Merges shipped code tables into a user's settings. For each section in kSections, each key that
 * the shipped copy has and the user's lacks is added through Settings::Set, which appends a
 * missing section or key at the end. Keys match without regard to ASCII case, and section names
 * match exactly.
 */
#include "code_tables.h"

#include <algorithm>

#include "ascii_case.h"

namespace codetables {
namespace {

const Settings::Section* FindSection(const Settings& s, std::string_view name) {
    auto it = std::find_if(s.sections().begin(), s.sections().end(),
                           [&](const Settings::Section& sec) { return sec.name == name; });
    return it == s.sections().end() ? nullptr : &*it;
}

bool HasKey(const Settings::Section& sec, std::string_view key) {
    return std::any_of(sec.entries.begin(), sec.entries.end(),
                       [&](const Settings::Entry& e) { return ascii::EqualNoCase(e.key, key); });
}

}  // namespace

Added AddMissingCodes(Settings& user, const Settings& shipped) {
    Added added;
    for (std::string_view name : kSections) {
        const Settings::Section* from = FindSection(shipped, name);
        // A shipped table that is absent or empty adds nothing, not even an empty section.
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
