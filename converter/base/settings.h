#pragma once
// The converter's view of the shared settings file Tessvik.ini: the code tables, the model tables
// and the sections in which a run records its outcome.
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// A settings file that exists but cannot be taken as settings. Carries the 1-based line number
// (0 when the whole file is at fault) so the user can find the place.
struct SettingsError : std::runtime_error {
    SettingsError(int line, const std::string& reason);
    int line;
};

class Settings {
public:
    struct Entry {
        std::string key;  // as read; written back in lower case
        std::string value;
    };
    struct Section {
        std::string name;  // case-sensitive
        std::vector<Entry> entries;
    };

    // Decodes the file's bytes (UTF-8 with an optional byte-order mark; otherwise CP932, the
    // encoding Japanese editors save in) and parses them. Throws SettingsError.
    static Settings FromBytes(std::string_view bytes);
    // Parses text that is already UTF-8 without a byte-order mark. Throws SettingsError.
    static Settings Parse(std::string_view text);

    // The value of key (compared case-insensitively) in the section of exactly that name.
    std::string Get(std::string_view section, std::string_view key, std::string_view def = "") const;
    // Appends the section when missing; replaces the key in place or appends it, in lower case.
    // Line breaks in the value become blanks, so that the file stays one entry per line.
    void Set(std::string_view section, std::string_view key, std::string_view value);
    void RemoveSection(std::string_view section);

    // Byte-order mark, "key = value" lines, CR LF, one blank line after each section.
    std::string Serialize() const;

    const std::vector<Section>& sections() const { return sections_; }

private:
    // The position of `key` in sections_[at].entries, or kNoEntry.
    static constexpr size_t kNoEntry = static_cast<size_t>(-1);
    size_t EntryAt(size_t at, std::string_view key) const;
    std::vector<Section> sections_;
    // Lookups by name and key without scanning: a file may hold a hundred thousand model-table
    // sections before the code tables, and a conversion makes thousands of lookups.
    std::unordered_map<std::string, size_t> sectionAt_;
    // Per section, lower-case key to entry; made for a large section on its first lookup.
    mutable std::unordered_map<size_t, std::unordered_map<std::string, size_t>> keyAt_;
};

// --- The run's settings copy -------------------------------------------------------------------
// Run control loads the file once at the start; every other part reads it through ConfigGet.
// Changes are applied to the copy and also remembered in order, so that the save at the end of the
// run replays them onto a fresh reading taken under the write lock: whatever the launcher or
// another run wrote meanwhile survives.

// Loads the settings file; a missing file gives empty settings. Throws SettingsError when the file
// cannot be taken as settings and std::system_error when it exists but cannot be read.
void ConfigLoad(const std::string& path);
// Replaces the run's copy (tests and in-memory conversions use this instead of a file).
void ConfigReset(Settings settings = {});

std::string ConfigGet(std::string_view section, std::string_view key, std::string_view def = "");
void ConfigSet(std::string_view section, std::string_view key, std::string_view value);
void ConfigSetBool(std::string_view section, std::string_view key, bool value);
void ConfigRemoveSection(std::string_view section);

// Replays this run's changes onto a fresh reading of the file under the write lock and replaces
// the file; when the file still holds exactly the bytes loaded at the start, the run's copy is
// written as it stands. Throws SettingsError when the fresh reading cannot be parsed and std::system_error when
// the file cannot be read or written; the file is then left as it was.
void ConfigSave(const std::string& path);
