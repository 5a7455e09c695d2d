#pragma once
// The browser build's encoding tables, generated at build time from the C library's iconv by
// tools/gen_encoding_tables.py (which describes their packing); read by encoding_wasm.cpp.
#include <cstddef>

namespace encoding {

enum class Kind {
    Tree,       // stateless: each byte looked up in the table its lead bytes lead to
    Iso2022Jp,  // stateful: escapes switch sets; the two-byte set is another tree's
    Utf8,       // checked as UTF-8, nothing to look up
};

struct Table {
    const char* const* names;  // the names iconv knows it by, ending in nullptr
    Kind kind;
    const unsigned char* packed;  // Tree: its byte tables, packed
    std::size_t packedSize;
    std::size_t words;  // Tree: the unpacked size in 16-bit words
    std::size_t tree;   // the index of the tree it reads (a tree's own)
};

extern const Table kTables[];
extern const std::size_t kTableCount;

}  // namespace encoding
