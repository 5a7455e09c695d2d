#include "timestamp.h"

namespace timestamp {

// The C runtime knows the zone from the system (or a TZ of the form "JST-9"), never Olson names;
// the offset is the local fields read back as UTC, less the moment itself.
Moment Local(std::time_t t) {
    Moment m{};
    if (localtime_s(&m.fields, &t) != 0) return Utc(t);
    std::tm copy = m.fields;
    m.utcOffsetMinutes = static_cast<long>((_mkgmtime(&copy) - t) / 60);
    return m;
}

Moment Utc(std::time_t t) {
    Moment m{};
    gmtime_s(&m.fields, &t);
    return m;
}

}  // namespace timestamp
