#pragma once
// Bringing the code tables of a newer installation into a user's own Tessvik.ini. The user's file
// is never replaced on an update (it holds their model tables and window state), so a new band, a
// new bureau or a new form title would otherwise never reach them.
#include <array>
#include <string_view>

#include "settings.h"

namespace codetables {

// The sections that turn the codes of an application into printed words, exactly as the
// converter names them (section names are case-sensitive to it).
inline constexpr std::array<std::string_view, 11> kSections = {
    "TETUZUKI", "GENGO", "ATESAKI", "SHINSEI", "RADIO", "IDO", "BAND", "HENKO", "MODULATION", "ANTENNA", "COUNTER"};

struct Added {
    int sections = 0;  // code tables the user's file lacked altogether
    int keys = 0;      // codes added, including those of the added sections
    bool any() const { return keys > 0 || sections > 0; }
};

// Adds to `user` every code of the shipped code tables that `user` lacks: a missing table as a
// whole at the end of the file, a missing code at the end of its table. A code the user has
// keeps its value, also an empty one; every other section is left alone.
Added AddMissingCodes(Settings& user, const Settings& shipped);

}  // namespace codetables
