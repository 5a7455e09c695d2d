#include "placement.h"

#include <cstdint>

namespace launcher {

Point StartPosition(int left, int top, Size outer, Size screen) {
    // 64 bits: a remembered position near the integer limit must not wrap round onto the screen.
    std::int64_t t = top, l = left;
    bool onScreen = t >= 0 && t + outer.height <= screen.height && l >= 0 && l + outer.width <= screen.width;
    if (onScreen) return {left, top};
    return {(screen.width - outer.width) / 2, (screen.height - outer.height) / 2};
}

}  // namespace launcher
