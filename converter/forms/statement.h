#pragma once
// What the statement of matters and the construction design sheets share: the element they all
// read below, and joining list items into one printed text.
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kStatementPath = "p:申請書/p:事項書_工事設計書情報";

inline std::string Join(const std::vector<std::string>& items, std::string_view sep) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) out += sep;
        out += items[i];
    }
    return out;
}
