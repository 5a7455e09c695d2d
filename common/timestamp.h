#pragma once
// The moment printed on the PDF (header and creation date) as local time with its offset from
// UTC. When SOURCE_DATE_EPOCH holds a whole number of seconds since 1970 (not negative), that
// moment is used instead, in UTC, as reproducible builds expect: the same pages then give the
// same bytes on every machine and platform.
#include <ctime>

namespace timestamp {

struct Moment {
    std::tm fields;         // for strftime
    long utcOffsetMinutes;  // east of UTC positive
};

// The moment to print for `now` (the page writer's clock).
Moment ForStamp(std::time_t now);

// The platform's part: `t` in the machine's time zone, and in UTC.
Moment Local(std::time_t t);
Moment Utc(std::time_t t);

}  // namespace timestamp
