#pragma once
// The launcher's in-memory copy of Tessvik.ini. Its reading and writing rules differ from the
// converter's on purpose: section names are matched without regard to case, keys are written as
// the launcher names them (replacing another spelling in place), and there are no blanks around
// "=". Numbers accept "0x" for hexadecimal; a boolean is any integer, non-zero meaning on.
// Whatever it writes, the converter must still be able to read: one section per name, one entry
// per key, no line that is neither an entry nor a comment (such lines are dropped like comments).
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace launcher {

using IniLine = std::pair<std::string, std::string>;  // name, value

class TMemIniFile {
public:
    // Decodes the bytes as the converter does (byte-order mark skipped, UTF-8, otherwise CP932)
    // and splits them into sections. nullopt when they are neither UTF-8 nor CP932: such a file
    // must never be written back, or its code tables would be lost.
    static std::optional<TMemIniFile> FromBytes(std::string_view bytes);
    // Byte-order mark, "[section]", "key=value" lines, CR LF, one blank line after each section.
    std::string ToBytes() const;

    std::string ReadString(std::string_view section, std::string_view key, std::string_view def) const;
    int ReadInteger(std::string_view section, std::string_view key, int def) const;
    bool ReadBool(std::string_view section, std::string_view key, bool def) const;
    bool SectionExists(std::string_view section) const;
    // The section's lines as name/value pairs in file order; a line without "=" has an empty
    // name and an empty value. None when the section is absent.
    std::vector<IniLine> ReadSectionValues(std::string_view section) const;

    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int value);
    void WriteBool(std::string_view section, std::string_view key, bool value);
    void EraseSection(std::string_view section);

private:
    struct Line {
        std::string key;
        std::string value;
        bool hasSeparator = true;  // a line without "=": read as an empty name, never written
    };
    struct Section {
        std::string name;
        std::vector<Line> lines;
        // Folded key -> its line, built only once a section grows past a few lines: most sections
        // are small, and a map for each would make a file of 40,000 sections slow to read.
        std::unordered_map<std::string, std::size_t> keys;
        std::ptrdiff_t next = -1;  // the next section whose name differs only in letter case

        std::ptrdiff_t FindKey(std::string_view key) const;
        // Appends an entry unless its key is there already (the first one is the one read).
        bool AddEntry(std::string key, std::string value);
    };
    struct Data {
        std::vector<Section> sections;
        // Folded name -> first and last section of that name.
        std::unordered_map<std::string, std::pair<std::ptrdiff_t, std::ptrdiff_t>> groups;
    };
    // The sections whose names differ only in letter case, in file order. The launcher reads
    // them as one; they stay apart in the file, since the converter tells them apart.
    template <typename F>
    void ForGroup(std::string_view name, F visit) const;
    // Section and line of the key's entry, or -1, -1.
    std::pair<std::ptrdiff_t, std::ptrdiff_t> FindLine(std::string_view section, std::string_view key) const;
    Section& Append(std::string name);
    void Reindex();
    // One line of the file, already without its blanks; `current` is the section it belongs to.
    void ParseLine(std::string_view line, std::ptrdiff_t& current);
    Data& Mutable();

    // Copies share one reading until one of them is changed: every handler takes its own copy of
    // the file, and a large file must not be copied for each.
    std::shared_ptr<Data> d_ = std::make_shared<Data>();
};

}  // namespace launcher
