#include "line_breaks.h"

#include <algorithm>
#include <cstddef>

#include "text_rules.h"

namespace launcher {
namespace {

struct Char {
    char32_t c;
    std::size_t at, size;  // its bytes in the text
    int width;
};

// The text's characters; a byte that is no UTF-8 counts as a character of its own.
std::vector<Char> Decode(std::string_view s) {
    std::vector<Char> out;
    for (std::size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        char32_t c = n == 1 ? b : n == 2 ? b & 0x1F : n == 3 ? b & 0x0F : b & 0x07;
        bool whole = n > 0 && i + n <= s.size();
        for (std::size_t k = 1; whole && k < n; ++k) {
            auto t = static_cast<unsigned char>(s[i + k]);
            whole = (t & 0xC0) == 0x80;
            c = (c << 6) | (t & 0x3F);
        }
        if (!whole) n = 1, c = 0xFFFD;
        out.push_back({c, i, n, 0});
        i += n;
    }
    return out;
}

bool In(char32_t c, std::u32string_view set) { return set.find(c) != std::u32string_view::npos; }

bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

bool IsHiragana(char32_t c) { return c >= 0x3041 && c <= 0x309F; }
bool IsKatakana(char32_t c) { return (c >= 0x30A1 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF); }
bool IsKanji(char32_t c) {
    return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0x20000 && c <= 0x3FFFD) || In(c, U"々〆〇");
}
bool IsLatinWordChar(char32_t c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xFF10 && c <= 0xFF19) ||
           (c >= 0xFF21 && c <= 0xFF3A) || (c >= 0xFF41 && c <= 0xFF5A);
}

constexpr std::u32string_view kOpening = U"([{「『（［｛【〈《〔〘〖“‘｢";
constexpr std::u32string_view kClosing = U")]}」』）］｝】〉》〕〙〗”’｣";
// What Japanese typesetting never puts at the start of a line: closing marks, punctuation, the
// small kana and the marks that lengthen or repeat the character before them.
constexpr std::u32string_view kJapaneseNoStart =
    U"」』）］｝】〉》〕〙〗”’｣、。，．・：；？！ーぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶゝゞヽヾ々";
constexpr std::u32string_view kLatinNoStart = U")]},.:;?!%";

// Particles that end a phrase: a line may break after them when a word follows.
constexpr std::u32string_view kParticles = U"をはがにでとへもやの";
constexpr std::u32string_view kTwoCharParticles[] = {U"では", U"には", U"から", U"まで", U"とは",
                                                     U"より", U"ので", U"でも", U"へは", U"とも"};

// A character a word begins with: a line may start there after a particle or a closing mark.
bool BeginsWord(char32_t c) {
    return IsKanji(c) || (IsKatakana(c) && !In(c, kJapaneseNoStart)) || IsLatinWordChar(c) || In(c, kOpening);
}
// A character a phrase may end with before its particle.
bool EndsStem(char32_t c) { return IsKanji(c) || IsKatakana(c) || IsLatinWordChar(c) || In(c, kClosing); }

enum class Break { None, Weak, Normal, Strong, Must };

bool Blank(char32_t c) { return IsBlank(c); }

// Whether the word from `i` on starts like a path: "/", "\", "./", "../", "~/" or a drive "C:\".
bool StartsPath(const std::vector<Char>& t, std::size_t i) {
    auto at = [&](std::size_t k) { return i + k < t.size() ? t[i + k].c : U'\0'; };
    char32_t a = at(0), b = at(1), c = at(2);
    if (a == '/' || a == '\\') return true;
    if (a == '.' && (b == '/' || b == '\\')) return true;
    if (a == '.' && b == '.' && (c == '/' || c == '\\')) return true;
    if (a == '~' && b == '/') return true;
    return ((a >= 'A' && a <= 'Z') || (a >= 'a' && a <= 'z')) && b == ':' && (c == '\\' || c == '/');
}

struct PathSpan {
    std::size_t begin, end;  // with the punctuation that follows it
    bool quoted;
};

// The paths of the line.
std::vector<PathSpan> Paths(const std::vector<Char>& t) {
    std::vector<PathSpan> found;
    for (std::size_t i = 0; i < t.size();) {
        bool wordStart = i == 0 || Blank(t[i - 1].c) || t[i - 1].c == '(';
        std::size_t end = i;
        if (t[i].c == '"' && StartsPath(t, i + 1)) {
            end = i + 1;
            while (end < t.size() && t[end].c != '"') ++end;
            if (end < t.size()) ++end;
        } else if (wordStart && StartsPath(t, i)) {
            while (end < t.size() && !Blank(t[end].c)) ++end;
        }
        if (end == i) {
            ++i;
            continue;
        }
        bool quoted = t[i].c == '"';
        while (end < t.size() && In(t[end].c, U".,;:)]」。、")) ++end;
        found.push_back({i, end, quoted});
        i = end;
    }
    return found;
}

bool EndsParticle(const std::vector<Char>& t, std::size_t i) {  // a particle ends just before i
    if (i >= 2 && In(t[i - 1].c, kParticles) && EndsStem(t[i - 2].c)) return true;
    for (std::u32string_view p : kTwoCharParticles)
        if (i >= 3 && t[i - 2].c == p[0] && t[i - 1].c == p[1] && EndsStem(t[i - 3].c)) return true;
    return false;
}

// What kind of break may come before character i.
Break BreakBefore(const std::vector<Char>& t, std::size_t i) {
    char32_t p = t[i - 1].c, c = t[i].c;
    if (Blank(c)) return Break::None;  // after the blanks, not among them
    if (Blank(p)) return IsHiragana(c) || In(c, kJapaneseNoStart) ? Break::None : Break::Normal;
    if (In(c, kJapaneseNoStart) || In(c, kLatinNoStart) || In(p, kOpening)) return Break::None;
    if (p == U'。') return Break::Must;
    if (In(p, U"、，：；！？") || In(c, kOpening) || (In(p, kClosing) && BeginsWord(c))) return Break::Strong;
    if (EndsParticle(t, i) && BeginsWord(c)) return Break::Weak;
    return Break::None;
}

std::vector<std::string> BreakLine(std::string_view line, int columns) {
    std::vector<Char> t = Decode(line);
    if (t.empty()) return {""};
    for (Char& ch : t) ch.width = IsWide(ch.c) ? 2 : 1;
    std::vector<Break> before(t.size() + 1, Break::None);
    for (std::size_t i = 1; i < t.size(); ++i) before[i] = BreakBefore(t, i);
    auto blanks = [&](std::size_t from, std::size_t to) {
        return std::all_of(t.begin() + from, t.begin() + to, [](const Char& ch) { return Blank(ch.c); });
    };
    for (auto [begin, end, quoted] : Paths(t)) {
        for (std::size_t i = begin + 1; i < end; ++i) before[i] = Break::None;
        // A path the program quoted is the name the message is about: it gets a line of its own.
        // One in running text (a system's message) only stays whole.
        if (!quoted) continue;
        if (!blanks(0, begin)) before[begin] = Break::Must;
        if (!blanks(end, t.size())) {
            std::size_t next = end;
            while (Blank(t[next].c)) ++next;
            before[next] = Break::Must;
        }
    }

    std::vector<std::string> lines;
    auto emit = [&](std::size_t from, std::size_t to) {
        while (to > from && Blank(t[to - 1].c)) --to;
        std::size_t a = t[from].at, b = to > from ? t[to - 1].at + t[to - 1].size : a;
        lines.emplace_back(line.substr(a, b - a));
    };
    std::size_t start = 0;
    while (start < t.size()) {
        struct Point {
            std::size_t at;
            int width;  // of the line if it broke here
            Break kind;
        };
        std::vector<Point> points;
        // The strongest point that leaves the line at least half full; else the last one.
        auto choose = [&]() -> std::size_t {
            for (Break floor : {Break::Strong, Break::Normal, Break::Weak})
                for (auto p = points.rbegin(); p != points.rend(); ++p)
                    if (p->kind >= floor) {
                        if (p->width * 2 >= columns) return p->at;
                        break;
                    }
            return points.empty() ? 0 : points.back().at;
        };
        std::size_t end = t.size();
        int width = 0, shown = 0;  // `shown` leaves out the blanks at the end
        bool over = false;
        for (std::size_t j = start; j < t.size(); ++j) {
            if (j > start && before[j] == Break::Must) {
                end = j;
                break;
            }
            if (j > start && before[j] != Break::None) {
                if (over) {
                    end = j;
                    break;
                }
                points.push_back({j, shown, before[j]});
            }
            if (j > start && !over && !Blank(t[j].c) && width + t[j].width > columns) {
                if (std::size_t at = choose()) {
                    end = at;
                    break;
                }
                over = true;  // no point to break at yet: the word stays whole
            }
            width += t[j].width;
            if (!Blank(t[j].c)) shown = width;
        }
        emit(start, end);
        start = end;
        while (start < t.size() && Blank(t[start].c)) ++start;
    }
    return lines;
}

}  // namespace

int DisplayColumns(std::string_view utf8) {
    int n = 0;
    for (const Char& ch : Decode(utf8)) n += IsWide(ch.c) ? 2 : 1;
    return n;
}

std::vector<std::string> BreakLines(std::string_view text, int columns) {
    std::vector<std::string> lines;
    for (std::size_t from = 0;;) {
        std::size_t nl = text.find('\n', from);
        std::string_view line = text.substr(from, nl == std::string_view::npos ? std::string_view::npos : nl - from);
        if (line.ends_with('\r')) line.remove_suffix(1);
        for (std::string& l : BreakLine(line, std::max(columns, 1))) lines.push_back(std::move(l));
        if (nl == std::string_view::npos) break;
        from = nl + 1;
    }
    return lines;
}

}  // namespace launcher
