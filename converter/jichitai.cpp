#include "jichitai.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Code to name, for the whole process, read on the first lookup that needs it. Every conversion
// reads the list's thousands of lines for a handful of lookups, so the table is an open-addressed
// index of line starts into the file's bytes, kept alongside, rather than a copy of every line.
struct List {
    std::string path;
    std::deque<std::string> bytes;    // each reading of the file, every line ending in '\n'
    std::vector<const char*> slots;   // line starts; nullptr for a free slot
    size_t used = 0;
};

List& Table() {
    static List list;
    return list;
}

// Length of the white space at p, 0 if none. The list is typed by hand as often as it is
// generated, so the ideographic space U+3000 separates fields just like tabs and blanks.
size_t WhiteAt(const char* p) {
    switch (*p) {
        case ' ': case '\t': case '\r': case '\v': case '\f': return 1;
        case '\xE3': return p[1] == '\x80' && p[2] == '\x80' ? 3 : 0;  // '\n' ends the line first
    }
    return 0;
}

// The next field of a '\n'-terminated line from p on, white space before it skipped; p moves past it.
std::string_view NextField(const char*& p) {
    while (*p != '\n') {
        size_t w = WhiteAt(p);
        if (!w) break;
        p += w;
    }
    const char* start = p;
    while (*p != '\n' && !WhiteAt(p)) ++p;
    return {start, static_cast<size_t>(p - start)};
}

std::string_view CodeOf(const char* line) { return NextField(line); }

std::string_view NameOf(const char* line) {
    NextField(line);
    return NextField(line);
}

// The slot that holds the code, or the free slot where it belongs.
size_t SlotOf(const List& list, std::string_view code) {
    size_t mask = list.slots.size() - 1;
    for (size_t i = std::hash<std::string_view>{}(code) & mask;; i = (i + 1) & mask)
        if (!list.slots[i] || CodeOf(list.slots[i]) == code) return i;
}

// Keeps at least half of the slots free, so probes stay short.
void Reserve(List& list, size_t entries) {
    size_t size = 64;
    while (size < 2 * entries) size *= 2;
    if (size <= list.slots.size()) return;
    std::vector<const char*> old(size, nullptr);
    old.swap(list.slots);
    for (const char* line : old)
        if (line) list.slots[SlotOf(list, CodeOf(line))] = line;
}

std::string ReadAll(const std::string& path) {
    std::string bytes;
    if (path.empty()) return bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        if (std::fseek(f, 0, SEEK_END) == 0)
            if (long size = std::ftell(f); size > 0) bytes.reserve(static_cast<size_t>(size) + 1);
        std::rewind(f);
        char buf[16384];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.append(buf, n);
        std::fclose(f);
    }
    return bytes;
}

}  // namespace

void LoadJichitaiCode() {
    List& list = Table();
    // Bytes as they are: a byte-order mark stays part of the first line's code.
    std::string& bytes = list.bytes.emplace_back(ReadAll(list.path));
    bytes += '\n';
    Reserve(list, list.used + static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n')));
    for (const char* line = bytes.data(); line < bytes.data() + bytes.size();) {
        const char* end = static_cast<const char*>(std::char_traits<char>::find(line, bytes.data() + bytes.size() - line, '\n'));
        if (!NameOf(line).empty()) {  // blank lines and codes without a name are skipped
            const char*& slot = list.slots[SlotOf(list, CodeOf(line))];
            if (!slot) ++list.used;
            slot = line;  // a later line of the same code wins
        }
        line = end + 1;
    }
}

std::string GetJichitai(std::string_view code) {
    if (code.empty()) return "";
    List& list = Table();
    if (list.used == 0) LoadJichitaiCode();
    if (list.slots.empty()) return "";
    const char* line = list.slots[SlotOf(list, code)];
    return line ? std::string(NameOf(line)) : "";
}

void UseJichitaiCode(std::string path) {
    List& list = Table();
    list.path = std::move(path);
    list.slots.clear();
    list.bytes.clear();
    list.used = 0;
}
