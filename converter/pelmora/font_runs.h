#pragma once
// A text cut into the runs that one font resource draws each: the BMP with the named font, rare
// kanji beyond it with the named font's second resource or with an embedded subset.
#include <string_view>
#include <vector>

namespace pelmora {

struct FontRun {
    int font;               // what classify gave the run's characters
    std::string_view text;  // UTF-8
};

// Consecutive characters for which classify gives the same value form one run.
template <class Classify>
std::vector<FontRun> FontRuns(std::string_view text, Classify classify);

}  // namespace pelmora

#include "utf8.h"

template <class Classify>
std::vector<pelmora::FontRun> pelmora::FontRuns(std::string_view text, Classify classify) {
    std::vector<FontRun> runs;
    std::size_t start = 0;
    int current = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t at = pos;
        const int font = classify(utf8::NextCodePoint(text, pos));
        if (at > start && font != current) {
            runs.push_back({current, text.substr(start, at - start)});
            start = at;
        }
        current = font;
    }
    if (start < text.size()) runs.push_back({current, text.substr(start)});
    return runs;
}
