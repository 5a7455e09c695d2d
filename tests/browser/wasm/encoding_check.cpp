// The browser build's decoder as a command line for the encoding test (tests/browser), run under
// node:
//   encoding_check.js --names          one line per encoding: the names it is known by
//   encoding_check.js CASES RESULTS    decodes every case, for the test to compare with iconv
// CASES: groups of [name, NUL, count (4 bytes, little-endian), count times (length byte, bytes)].
// RESULTS: per case [1 and the UTF-8 length (4 bytes) and text, or 0 when it is no such text].
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "encoding.h"
#include "encoding_tables.h"

namespace {

std::uint32_t Read32(const std::string& s, std::size_t& at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(s[at++])) << (8 * i);
    return v;
}

void Write32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>(v >> (8 * i) & 0xFF);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--names") {
        for (std::size_t i = 0; i < encoding::kTableCount; ++i) {
            for (const char* const* n = encoding::kTables[i].names; *n; ++n) std::cout << *n << (n[1] ? " " : "\n");
        }
        return 0;
    }
    if (argc != 3) {
        std::cerr << "usage: encoding_check.js --names | CASES RESULTS\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string cases((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string out;
    for (std::size_t at = 0; at < cases.size();) {
        const std::size_t end = cases.find('\0', at);
        const std::string name = cases.substr(at, end - at);
        at = end + 1;
        const std::uint32_t count = Read32(cases, at);
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::size_t length = static_cast<unsigned char>(cases[at++]);
            const std::optional<std::string> text = encoding::ToUtf8(std::string_view(cases).substr(at, length), name);
            at += length;
            out += static_cast<char>(text ? 1 : 0);
            if (!text) continue;
            Write32(out, static_cast<std::uint32_t>(text->size()));
            out += *text;
        }
    }
    std::ofstream(argv[2], std::ios::binary) << out;
    return 0;
}
