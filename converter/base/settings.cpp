#include "settings.h"

#include <cerrno>
#include <optional>
#include <unordered_set>
#include <variant>

#include "ascii_case.h"
#include "settings_lock.h"
#include "settings_text.h"
#include "utf8.h"

SettingsError::SettingsError(int line, const std::string& reason)
    : std::runtime_error(line > 0 ? "line " + std::to_string(line) + ": " + reason : reason), line(line) {}

namespace {

std::string_view Trim(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

Settings Settings::FromBytes(std::string_view bytes) {
    std::optional<std::string> text = settingsfile::DecodeSettingsText(bytes);
    if (!text) throw SettingsError(0, "the file is neither UTF-8 nor CP932 text");
    return Parse(*text);
}

Settings Settings::Parse(std::string_view text) {
    Settings s;
    std::unordered_set<std::string> keys;  // keys of the current section, in lower case
    Section* current = nullptr;
    int lineNo = 0;
    for (std::string_view raw : settingsfile::SplitLines(text)) {
        ++lineNo;
        std::string_view line = Trim(raw);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[' && line.back() == ']' && line.size() >= 2) {
            std::string_view name = line.substr(1, line.size() - 2);
            // Sets, not scans of what was read so far: a large file must not take quadratic
            // time to read.
            if (!s.sectionAt_.emplace(name, s.sections_.size()).second)
                throw SettingsError(lineNo, "section [" + std::string(name) + "] occurs twice");
            s.sections_.push_back(Section{std::string(name), {}});
            current = &s.sections_.back();
            keys.clear();
            continue;
        }
        if (!current) throw SettingsError(lineNo, "text before the first section header");
        size_t eq = line.find('=');
        if (eq == std::string_view::npos) throw SettingsError(lineNo, "line is neither an entry nor a comment");
        std::string_view key = Trim(line.substr(0, eq));
        std::string_view value = Trim(line.substr(eq + 1));
        if (key.empty()) throw SettingsError(lineNo, "entry without a key");
        if (!keys.insert(ascii::Lowered(key)).second)
            throw SettingsError(lineNo, "key " + std::string(key) + " occurs twice in [" + current->name + "]");
        current->entries.push_back(Entry{std::string(key), std::string(value)});
    }
    return s;
}

namespace {
// Below this many entries a scan is cheaper than building and consulting an index.
constexpr size_t kIndexedSection = 16;
}  // namespace

size_t Settings::EntryAt(size_t at, std::string_view key) const {
    const std::vector<Entry>& entries = sections_[at].entries;
    if (entries.size() < kIndexedSection) {
        for (size_t i = 0; i < entries.size(); ++i)
            if (ascii::EqualNoCase(entries[i].key, key)) return i;
        return kNoEntry;
    }
    auto [index, made] = keyAt_.try_emplace(at);
    if (made)
        for (size_t i = 0; i < entries.size(); ++i) index->second.emplace(ascii::Lowered(entries[i].key), i);
    auto found = index->second.find(ascii::Lowered(key));
    return found == index->second.end() ? kNoEntry : found->second;
}

std::string Settings::Get(std::string_view section, std::string_view key, std::string_view def) const {
    auto at = sectionAt_.find(std::string(section));
    if (at != sectionAt_.end())
        if (size_t e = EntryAt(at->second, key); e != kNoEntry) return sections_[at->second].entries[e].value;
    return std::string(def);
}

namespace {

// A line break inside a value would split its line on writing and make the whole file unreadable
// on the next start; file names and document texts can carry one.
std::string OneLine(std::string_view value) {
    std::string out(value);
    for (char& c : out)
        if (c == '\r' || c == '\n') c = ' ';
    return out;
}

}  // namespace

void Settings::Set(std::string_view section, std::string_view key, std::string_view raw) {
    // A file name in another encoding would leave bytes in the file that are not UTF-8, and the
    // next start would then read the whole file as CP932 or refuse it. Such bytes are kept as U+FFFD.
    std::string value = utf8::Repaired(OneLine(raw));
    auto [at, added] = sectionAt_.try_emplace(std::string(section), sections_.size());
    if (added) sections_.push_back(Section{std::string(section), {}});
    const size_t sec = at->second;
    std::vector<Entry>& entries = sections_[sec].entries;
    if (size_t found = EntryAt(sec, key); found != kNoEntry) {
        entries[found].key = ascii::Lowered(key);
        entries[found].value = std::move(value);
        return;
    }
    entries.push_back(Entry{ascii::Lowered(key), std::move(value)});
    if (auto index = keyAt_.find(sec); index != keyAt_.end())
        index->second.emplace(entries.back().key, entries.size() - 1);
}

void Settings::RemoveSection(std::string_view section) {
    auto at = sectionAt_.find(std::string(section));
    if (at == sectionAt_.end()) return;
    sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(at->second));
    // Positions after it moved; rare enough (once or twice a run) to index afresh.
    sectionAt_.clear();
    keyAt_.clear();
    for (size_t i = 0; i < sections_.size(); ++i) sectionAt_.emplace(sections_[i].name, i);
}

std::string Settings::Serialize() const {
    std::string out(settingsfile::kUtf8Bom);
    for (const Section& sec : sections_) {
        out += "[" + sec.name + "]\r\n";
        for (const Entry& e : sec.entries) out += ascii::Lowered(e.key) + " = " + e.value + "\r\n";
        out += "\r\n";
    }
    return out;
}

// --- The run's settings copy -------------------------------------------------------------------

namespace {

struct SetOp {
    std::string section, key, value;
};
struct RemoveOp {
    std::string section;
};
using Change = std::variant<SetOp, RemoveOp>;

Settings g_config;
std::vector<Change> g_changes;
// The file's bytes as the run's copy was made from them (nullopt: there was no file); the save
// need not read them into settings again when the file still holds exactly these.
struct Loaded {
    std::string path;
    std::optional<std::string> bytes;
};
std::optional<Loaded> g_loaded;

}  // namespace

void ConfigLoad(const std::string& path) {
    g_changes.clear();
    g_loaded.reset();
    auto bytes = settingsfile::ReadSettingsFile(path);
    g_config = bytes ? Settings::FromBytes(*bytes) : Settings{};
    g_loaded = Loaded{path, std::move(bytes)};
}

void ConfigReset(Settings settings) {
    g_config = std::move(settings);
    g_changes.clear();
    g_loaded.reset();
}

std::string ConfigGet(std::string_view section, std::string_view key, std::string_view def) {
    return g_config.Get(section, key, def);
}

void ConfigSet(std::string_view section, std::string_view key, std::string_view value) {
    g_config.Set(section, key, value);
    g_changes.push_back(SetOp{std::string(section), std::string(key), std::string(value)});
}

void ConfigSetBool(std::string_view section, std::string_view key, bool value) {
    ConfigSet(section, key, value ? "True" : "False");
}

void ConfigRemoveSection(std::string_view section) {
    g_config.RemoveSection(section);
    g_changes.push_back(RemoveOp{std::string(section)});
}

void ConfigSave(const std::string& path) {
    settingsfile::WriteLock lock(path);
    auto bytes = files::ReadIfExists(path, settingsfile::kMaxSettingsBytes);
    // Nobody wrote since the start: the fresh reading would be the run's copy before its changes,
    // and replaying them would give the run's copy again.
    // A file that was there at the start and is gone now was not emptied by anyone: the run's copy
    // (the file as read, with this run's changes) is written back rather than those changes alone.
    const bool vanished = !bytes && g_loaded && g_loaded->path == path && g_loaded->bytes;
    if (!vanished && (!g_loaded || g_loaded->path != path || g_loaded->bytes != bytes)) {
        Settings fresh = bytes ? Settings::FromBytes(*bytes) : Settings{};
        for (const Change& change : g_changes) {
            if (auto* set = std::get_if<SetOp>(&change))
                fresh.Set(set->section, set->key, set->value);
            else
                fresh.RemoveSection(std::get<RemoveOp>(change).section);
        }
        g_config = std::move(fresh);
    }
    std::string out = g_config.Serialize();
    // The settings hold the user's model tables: flushed to disk before the rename. A file that
    // already holds exactly these bytes (the same document converted again) is left alone.
    if (!bytes || *bytes != out) lock.Replace(out, files::Flush::ToDisk);
    g_loaded = Loaded{path, std::move(out)};
    g_changes.clear();
}
