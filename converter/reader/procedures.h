#pragma once
// The procedures the forms print, by the procedure ID of the document's header (m:手続ID, the
// common record's 手続き), compared exactly: "d052" is none of them. Any other ID is printed as a
// new-station or change application.
#include <string_view>

namespace procedure {
inline constexpr std::string_view kNewStation = "D051";
inline constexpr std::string_view kRelicence = "D052";
inline constexpr std::string_view kChange = "D053";
inline constexpr std::string_view kAbolition = "D055";
}  // namespace procedure
