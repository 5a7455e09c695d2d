/*
 * Converts a time to local or UTC calendar fields with the reentrant POSIX calls; the local offset
 * comes from tm_gmtoff in seconds, and Utc leaves the offset at zero.
 */
#include "timestamp.h"

namespace timestamp {

Moment Local(std::time_t t) {
    Moment m{};
    localtime_r(&t, &m.fields);
    m.utcOffsetMinutes = m.fields.tm_gmtoff / 60;
    return m;
}

Moment Utc(std::time_t t) {
    Moment m{};
    gmtime_r(&t, &m.fields);
    return m;
}

}  // namespace timestamp
