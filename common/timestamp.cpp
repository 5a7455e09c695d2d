#include <optional>
#include <string>

#include "environment.h"
#include "timestamp.h"

namespace timestamp {

namespace {

// The last second of 9999: a four-digit year is all the PDF date has room for.
constexpr long long kLastSecond = 253402300799LL;

std::optional<std::time_t> SourceDateEpoch() {
    const std::optional<std::string> value = env::Get("SOURCE_DATE_EPOCH");
    if (!value || value->empty() || value->size() > 12) return std::nullopt;
    long long seconds = 0;
    for (char c : *value) {
        if (c < '0' || c > '9') return std::nullopt;
        seconds = seconds * 10 + (c - '0');
    }
    if (seconds > kLastSecond) return std::nullopt;
    return static_cast<std::time_t>(seconds);
}

}  // namespace

Moment ForStamp(std::time_t now) {
    if (std::optional<std::time_t> fixed = SourceDateEpoch()) return Utc(*fixed);
    return Local(now);
}

}  // namespace timestamp
