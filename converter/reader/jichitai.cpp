#include "jichitai.h"

#include <cstring>
#include <string>
#include <utility>

#include "file_read.h"

namespace {

// The list's bytes, read on the first lookup that needs them. A conversion looks up a handful of
// codes in a list of thousands of lines, so each lookup scans the bytes as they are: cheaper than
// building an index of every line first.
struct List {
    std::string path;
    std::string bytes;  // every line ending in '\n'
    bool read = false;
};

List& Table() {
    static List list;
    return list;
}

// Length of the white space at p, 0 if none. The list is typed by hand as often as it is
// generated, so the ideographic space U+3000 separates fields just like tabs and blanks.
size_t WhiteAt(const char* p) {
    switch (*p) {
    case ' ':
    case '\t':
    case '\r':
    case '\v':
    case '\f': return 1;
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

// The list is a few hundred kilobytes; a file of this size is not one.
constexpr std::size_t kMaxListBytes = std::size_t{64} << 20;

// Whether any line of the list names a code.
bool HasEntries(const std::string& bytes) {
    for (const char* line = bytes.data(); line < bytes.data() + bytes.size();) {
        const char* p = line;
        NextField(p);
        if (!NextField(p).empty()) return true;
        line = static_cast<const char*>(std::memchr(p, '\n', bytes.data() + bytes.size() - p)) + 1;
    }
    return false;
}

}  // namespace

std::string GetJichitai(std::string_view code) {
    if (code.empty()) return "";
    // A field never holds white space, so such a code names nothing.
    for (const char* p = code.data(); p < code.data() + code.size(); ++p)
        if (*p == '\n' || WhiteAt(p)) return "";
    List& list = Table();
    if (!list.read) {
        // Bytes as they are: a byte-order mark stays part of the first line's code.
        list.bytes = files::ReadAll(list.path, kMaxListBytes).value_or("") + '\n';
        // A list without a single entry (missing, or still being written) is read again next time.
        list.read = HasEntries(list.bytes);
    }
    // Line by line; a line whose first byte already differs is passed over at once.
    const char* const end = list.bytes.data() + list.bytes.size();
    std::string_view name;
    for (const char *line = list.bytes.data(), *next; line < end; line = next) {
        next = static_cast<const char*>(std::memchr(line, '\n', static_cast<size_t>(end - line))) + 1;
        if (*line != code.front() && !WhiteAt(line)) continue;
        const char* p = line;
        if (NextField(p) != code) continue;
        // A later line of the same code wins; a code without a name is no entry.
        if (const std::string_view n = NextField(p); !n.empty()) name = n;
    }
    return std::string(name);
}

void UseJichitaiCode(std::string path) {
    List& list = Table();
    list.path = std::move(path);
    list.bytes.clear();
    list.read = false;
}
