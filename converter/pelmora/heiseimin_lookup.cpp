// Looks a code point up in the generated width runs.
#include <algorithm>

#include "heiseimin_widths.h"
#include "utf8.h"

namespace pelmora {

int HeiseiMinAdvance(char32_t cp) {
    const WidthRun* end = kHeiseiMinWidthRuns + kHeiseiMinWidthRunCount;
    // upper_bound finds the first run starting after cp. Since the runs are sorted by first, only
    // the run just before it can hold cp.
    const WidthRun* run =
        std::upper_bound(kHeiseiMinWidthRuns, end, cp, [](char32_t c, const WidthRun& r) { return c < r.first; });
    // cp lies below the first run.
    if (run == kHeiseiMinWidthRuns) return kHeiseiMinDefaultWidth;
    --run;
    // cp falls in the gap after the previous run, so it takes the default width.
    return cp <= run->last ? run->width : kHeiseiMinDefaultWidth;
}

bool HeiseiMinMapsBeyondBmp(char32_t cp) {
    if (cp <= 0xFFFF) return false;  // nearly all text: no search for it
    const CodeRun* end = kHeiseiMinBeyondBmpRuns + kHeiseiMinBeyondBmpRunCount;
    const CodeRun* run =
        std::upper_bound(kHeiseiMinBeyondBmpRuns, end, cp, [](char32_t c, const CodeRun& r) { return c < r.first; });
    return run != kHeiseiMinBeyondBmpRuns && cp <= (run - 1)->last;
}

long HeiseiMinTextUnits(std::string_view text) {
    long units = 0;
    // Each character's advance is added as it is decoded, so the text is walked only once.
    for (std::size_t pos = 0; pos < text.size();) units += HeiseiMinAdvance(utf8::NextCodePoint(text, pos));
    return units;
}

}  // namespace pelmora
