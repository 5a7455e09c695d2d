#pragma once
// Decimal text to a double, by our own exact arithmetic: not every C++ library has the
// floating-point std::from_chars (the browser build's lacks it), and a conversion must print the
// same power from the same text on every platform.
#include <optional>
#include <string_view>

// The double nearest to `text`, ties to the even one, exactly as std::from_chars gives it.
// `text` is digits with at most one '.' anywhere among them ("0.5", "12.", ".7", ""; no sign, no
// exponent); empty digits read as 0. None when the nearest double would be infinite, or 0 for
// digits that are not all zeros: as from_chars, which then reports the result out of range.
std::optional<double> DecimalToDouble(std::string_view text);
