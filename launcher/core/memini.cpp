/*
 * Keeps a settings file in memory as a vector of sections, each holding its lines, plus a map from
 * each case-folded section name to the first and last section of that name. Sections whose names
 * fold alike are chained through `next` in file order and read as one. FromBytes decodes the text
 * and feeds each trimmed line to ParseLine, which tracks the current section by index, and ToBytes
 * writes the entries back. Reads walk a chain with ForGroup and take the first entry of a key.
 * Writes go through Mutable, and EraseSection rebuilds the chains with Reindex.
 */
#include "memini.h"

#include <algorithm>

#include "settings_text.h"
#include "text_rules.h"

namespace launcher {
namespace {

// The AddEntry that brings a section to nine lines builds the map, counting lines without "=" too;
// up to eight lines, a section is searched line by line.
constexpr std::size_t kIndexFrom = 8;  // lines in a section before its keys get a map

// Trims and copies into an owning string that can be stored in a Line or a Section.
std::string Text(std::string_view v) { return std::string(TrimBlanks(v)); }

}  // namespace

// Once the map is built it answers by folded key. Before that, the lines are scanned in order,
// skipping lines without "=". Both ways give the first entry of a key, as an index into `lines`,
// or -1.
std::ptrdiff_t TMemIniFile::Section::FindKey(std::string_view key) const {
    if (!keys.empty()) {
        auto found = keys.find(FoldCase(key));
        return found == keys.end() ? -1 : static_cast<std::ptrdiff_t>(found->second);
    }
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].hasSeparator && EqualNoCase(lines[i].key, key)) return static_cast<std::ptrdiff_t>(i);
    return -1;
}

// A key already present in any letter case is refused, so no two entries of a section fold alike.
bool TMemIniFile::Section::AddEntry(std::string key, std::string value) {
    if (FindKey(key) >= 0) return false;
    lines.push_back(Line{std::move(key), std::move(value), true});
    // An existing map takes the new line. Otherwise the map is built over all lines once the
    // section passes kIndexFrom.
    if (!keys.empty()) {
        keys.emplace(FoldCase(lines.back().key), lines.size() - 1);
    } else if (lines.size() > kIndexFrom) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].hasSeparator) keys.emplace(FoldCase(lines[i].key), i);  // the first one stays
    }
    return true;
}

std::optional<TMemIniFile> TMemIniFile::FromBytes(std::string_view bytes) {
    std::optional<std::string> text = settingsfile::DecodeSettingsText(bytes);
    if (!text) return std::nullopt;

    TMemIniFile ini;
    // Room for every section at once: growing step by step would copy them all again and again.
    std::size_t headers = static_cast<std::size_t>(std::count(text->begin(), text->end(), '['));
    // Every header begins with "[", so counting that character anywhere in the text gives at least
    // as many as there are headers.
    ini.d_->sections.reserve(headers);
    ini.d_->groups.reserve(headers);
    // Stays -1 until the first header, so ParseLine drops every line before it.
    std::ptrdiff_t current = -1;
    for (std::string_view raw : settingsfile::SplitLines(*text)) ini.ParseLine(TrimBlanks(raw), current);
    return ini;
}

void TMemIniFile::ParseLine(std::string_view line, std::ptrdiff_t& current) {
    // Blank lines and lines starting with ";" leave no trace, so they are gone when the file is
    // written back.
    if (line.empty() || line.front() == ';') return;
    Data& d = *d_;
    // Both brackets must be on the trimmed line. The name between them is trimmed too, so "[ Main
    // ]" names Main.
    if (line.front() == '[' && line.back() == ']' && line.size() >= 2) {
        std::string name = Text(line.substr(1, line.size() - 2));
        // A header repeated exactly continues its section (the converter refuses a file with
        // both); one in other letter case is a section of its own.
        std::ptrdiff_t same = -1;
        // Walks the sections of the same folded name and stops at the first whose name matches
        // exactly. For example, after [Main] and [MAIN], a second [MAIN] continues the second
        // section.
        ForGroup(name, [&](std::ptrdiff_t i) {
            if (d.sections[static_cast<std::size_t>(i)].name == name) same = i;
            return same < 0;
        });
        if (same < 0) {
            Append(std::move(name));
            same = static_cast<std::ptrdiff_t>(d.sections.size()) - 1;
        }
        current = same;
        return;
    }
    if (current < 0) return;  // lines before the first section belong to nothing
    Section& s = d.sections[static_cast<std::size_t>(current)];
    // The split is at the first "=", so a value may itself hold "=". A repeated key is dropped by
    // AddEntry. A line without "=" is pushed straight onto `lines`, so it never enters or builds
    // the key map.
    std::size_t eq = line.find('=');
    // One entry per key, the first: it is the one every reading finds.
    if (eq != std::string_view::npos)
        s.AddEntry(Text(line.substr(0, eq)), Text(line.substr(eq + 1)));
    else
        s.lines.push_back(Line{Text(line), std::string(), false});
}

// A section with no entries left is still written, as a bare header followed by the blank line.
std::string TMemIniFile::ToBytes() const {
    std::string out(settingsfile::kUtf8Bom);
    for (const Section& s : d_->sections) {
        out += '[' + s.name + "]\r\n";
        // A line that is no entry (no "=", or no key) would make the converter refuse the whole
        // file; like a comment, it is not written back.
        for (const Line& l : s.lines)
            if (l.hasSeparator && !l.key.empty()) out += l.key + '=' + l.value + "\r\n";
        out += "\r\n";
    }
    return out;
}

// An unknown name visits nothing. Otherwise the walk starts at the group's first section and
// follows `next` until -1, stopping as soon as `visit` returns false.
template <typename F>
void TMemIniFile::ForGroup(std::string_view name, F visit) const {
    auto group = d_->groups.find(FoldCase(name));
    if (group == d_->groups.end()) return;
    for (std::ptrdiff_t i = group->second.first; i >= 0; i = d_->sections[static_cast<std::size_t>(i)].next)
        if (!visit(i)) return;
}

// Links the new section as the last of its name's chain, or starts a chain whose first and last
// are both this section. The returned reference points into `sections`, so a later push_back may
// move it.
TMemIniFile::Section& TMemIniFile::Append(std::string name) {
    Data& d = *d_;
    auto at = static_cast<std::ptrdiff_t>(d.sections.size());
    std::string folded = FoldCase(name);
    d.sections.push_back(Section{std::move(name), {}, {}, -1});
    auto group = d.groups.find(folded);
    if (group == d.groups.end()) {
        d.groups.emplace(std::move(folded), std::make_pair(at, at));
    } else {
        d.sections[static_cast<std::size_t>(group->second.second)].next = at;
        group->second.second = at;
    }
    return d.sections.back();
}

// Erasing shifts every later index, so the chains and the group map are rebuilt from scratch.
// Appending the sections in their old order keeps the file order. Their key maps come along
// unchanged, since they index lines within a section.
void TMemIniFile::Reindex() {
    Data& d = *d_;
    d.groups.clear();
    std::vector<Section> all = std::move(d.sections);
    d.sections.clear();
    for (Section& s : all) {
        Section& again = Append(std::move(s.name));
        again.lines = std::move(s.lines);
        again.keys = std::move(s.keys);
    }
}

// Copy on write: while another TMemIniFile shares the data, it is cloned first, so no change shows
// through the other copies.
TMemIniFile::Data& TMemIniFile::Mutable() {
    if (d_.use_count() > 1) d_ = std::make_shared<Data>(*d_);
    return *d_;
}

// The first section of the group that has the key wins, even when a later section in other letter
// case has it too.
std::pair<std::ptrdiff_t, std::ptrdiff_t> TMemIniFile::FindLine(std::string_view section, std::string_view key) const {
    std::pair<std::ptrdiff_t, std::ptrdiff_t> found(-1, -1);
    ForGroup(section, [&](std::ptrdiff_t i) {
        std::ptrdiff_t at = d_->sections[static_cast<std::size_t>(i)].FindKey(key);
        if (at >= 0) found = {i, at};
        return at < 0;
    });
    return found;
}

// An absent section or key gives `def`; a present key with an empty value gives the empty string.
std::string TMemIniFile::ReadString(std::string_view section, std::string_view key, std::string_view def) const {
    auto [s, l] = FindLine(section, key);
    if (s < 0) return std::string(def);
    return d_->sections[static_cast<std::size_t>(s)].lines[static_cast<std::size_t>(l)].value;
}

// A value that is present but no integer also gives `def`.
int TMemIniFile::ReadInteger(std::string_view section, std::string_view key, int def) const {
    int v = 0;
    return ParseInteger(ReadString(section, key, ""), v) ? v : def;  // absent reads as "": no integer
}

// The default goes in as 1 or 0, so an absent or non-integer value returns it unchanged.
bool TMemIniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

// Any section whose name folds alike counts, even one without lines.
bool TMemIniFile::SectionExists(std::string_view section) const { return d_->groups.count(FoldCase(section)) > 0; }

// Lines of every section of the group, one section after another, including lines without "=".
std::vector<IniLine> TMemIniFile::ReadSectionValues(std::string_view section) const {
    std::vector<IniLine> out;
    ForGroup(section, [&](std::ptrdiff_t i) {
        for (const Line& l : d_->sections[static_cast<std::size_t>(i)].lines)
            out.push_back(l.hasSeparator ? IniLine{l.key, l.value} : IniLine{});
        return true;
    });
    return out;
}

// Key and value are made single-line and trimmed before the lookup. An entry found anywhere in the
// group is rewritten in place with the new spelling; its folded form is unchanged, so the key map
// still fits. A new key goes into the first section of the name, or into a new section at the end.
void TMemIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    // Taken before FindLine, so the indices found refer to this file's own copy.
    Data& d = Mutable();
    std::string k = Text(OneLine(std::string(key))), v = Text(OneLine(std::string(value)));
    auto [at, line] = FindLine(section, k);
    if (at >= 0) {
        Line& l = d.sections[static_cast<std::size_t>(at)].lines[static_cast<std::size_t>(line)];
        l.key = std::move(k);
        l.value = std::move(v);
        return;
    }
    auto group = d.groups.find(FoldCase(section));
    Section& s = group == d.groups.end() ? Append(Text(OneLine(std::string(section))))
                                         : d.sections[static_cast<std::size_t>(group->second.first)];
    s.AddEntry(std::move(k), std::move(v));
}

void TMemIniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
    WriteString(section, key, std::to_string(value));
}

void TMemIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

// Removes every section whose name folds alike, such as both [Main] and [MAIN]. An absent name
// returns before Mutable, so no copy is made for nothing.
void TMemIniFile::EraseSection(std::string_view section) {
    std::string folded = FoldCase(section);
    if (!d_->groups.count(folded)) return;
    Data& d = Mutable();
    std::erase_if(d.sections, [&](const Section& s) { return FoldCase(s.name) == folded; });
    Reindex();
}

}  // namespace launcher
