/*
 * Reads, edits and writes an INI-style settings file. FromBytes strips a UTF-8 byte order mark and
 * reads the text as UTF-8, or else converts it from CP932 through iconv. Parse then builds ordered
 * sections of ordered entries, and refuses a repeated section name or a key repeated within a
 * section with a SettingsError that carries the line number. Keys match without regard to ASCII
 * case, but section names must match exactly. The run's copy in g_config logs each ConfigSet and
 * ConfigRemoveSection in g_changes. ConfigSave replays that log, under a write lock, onto a fresh
 * reading of the file, so entries another writer saved in the meantime survive.
 */
#include "settings.h"

#include <cerrno>
#include <iconv.h>
#include <unordered_set>
#include <variant>

#include "settings_lock.h"

SettingsError::SettingsError(int line, const std::string& reason)
    : std::runtime_error(line > 0 ? "line " + std::to_string(line) + ": " + reason : reason), line(line) {}

namespace {

// FromBytes skips one of these at the start, and Serialize always writes one.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Only spaces and tabs count as blanks; line breaks never reach here because Parse splits lines on
// them first.
std::string_view Trim(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// Only ASCII letters are folded, so the bytes of multibyte UTF-8 characters pass through
// unchanged.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = Lower(c);
    return out;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

}  // namespace

// Besides malformed bytes and sequences cut off by the end of input, this rejects surrogates,
// values above 0x10FFFF and overlong forms; C0 80 decodes to 0 with len 2, which is below kMin[2]
// = 0x80, so it is false.
bool IsValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        size_t len;
        char32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + len > s.size()) return false;
        for (size_t k = 1; k < len; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Indexed by sequence length; slots 0 and 1 are never read, because single bytes continue
        // earlier.
        static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

std::string Cp932ToUtf8(std::string_view bytes) {
    iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) throw SettingsError(0, "the CP932 decoder is not available");
    std::string out;
    // Three output bytes per input byte plus some slack gives one iconv call room for the whole
    // text, so leftover input afterwards means a real failure.
    out.resize(bytes.size() * 3 + 16);
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    char* dst = out.data();
    size_t outLeft = out.size();
    size_t rc = iconv(cd, &in, &inLeft, &dst, &outLeft);
    iconv_close(cd);
    // An invalid sequence and unconverted leftover input both end up here; the converter has
    // already been closed, so the throw leaks nothing.
    if (rc == static_cast<size_t>(-1) || inLeft != 0)
        throw SettingsError(0, "the file is neither UTF-8 nor CP932 text");
    out.resize(out.size() - outLeft);
    return out;
}

// UTF-8 is tried first; only bytes that are not valid UTF-8 are read as CP932, and a failed CP932
// conversion throws.
Settings Settings::FromBytes(std::string_view bytes) {
    std::string_view body = bytes;
    if (body.substr(0, kBom.size()) == kBom) body.remove_prefix(kBom.size());
    if (IsValidUtf8(body)) return Parse(body);
    return Parse(Cp932ToUtf8(body));
}

Settings Settings::Parse(std::string_view text) {
    Settings s;
    std::unordered_set<std::string> names, keys;  // keys of the current section, in lower case
    Section* current = nullptr;
    int lineNo = 0;
    size_t pos = 0;
    // A text that ends with a line break gets one more, empty pass, which the blank-line test
    // skips.
    while (pos <= text.size()) {
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        // CR followed by LF counts as one break, while a lone CR or LF each end a line, so line
        // numbers match what an editor shows.
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++pos;
        ++lineNo;
        std::string_view line = Trim(raw);
        // Comments must start the line; a ';' after a value stays part of the value.
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        // The name between the brackets is not trimmed: "[ A ]" names the section " A ".
        if (line.front() == '[' && line.back() == ']' && line.size() >= 2) {
            std::string_view name = line.substr(1, line.size() - 2);
            // Sets, not scans of what was read so far: a large file must not take quadratic
            // time to read.
            if (!names.emplace(name).second)
                throw SettingsError(lineNo, "section [" + std::string(name) + "] occurs twice");
            // current stays valid because sections_ only grows here, where current is taken
            // afresh.
            s.sections_.push_back(Section{std::string(name), {}});
            current = &s.sections_.back();
            // Duplicate keys are checked per section; the same key may appear in two sections.
            keys.clear();
            continue;
        }
        if (!current) throw SettingsError(lineNo, "text before the first section header");
        // The split is at the first '=', so "a = b=c" gives key "a" and value "b=c".
        size_t eq = line.find('=');
        if (eq == std::string_view::npos) throw SettingsError(lineNo, "line is neither an entry nor a comment");
        std::string_view key = Trim(line.substr(0, eq));
        std::string_view value = Trim(line.substr(eq + 1));
        if (key.empty()) throw SettingsError(lineNo, "entry without a key");
        // Keys are compared in lower case, so "Font" followed by "font" is refused.
        if (!keys.insert(LowerAscii(key)).second)
            throw SettingsError(lineNo, "key " + std::string(key) + " occurs twice in [" + current->name + "]");
        current->entries.push_back(Entry{std::string(key), std::string(value)});
        if (end == text.size()) break;
    }
    return s;
}

// Exact, case-sensitive match on the name; returns the first section that has it.
Settings::Section* Settings::Find(std::string_view name) {
    for (Section& sec : sections_)
        if (sec.name == name) return &sec;
    return nullptr;
}

const Settings::Section* Settings::Find(std::string_view name) const {
    return const_cast<Settings*>(this)->Find(name);
}

// The default is returned only when the section or the key is missing; a key present with an empty
// value returns "".
std::string Settings::Get(std::string_view section, std::string_view key, std::string_view def) const {
    if (const Section* sec = Find(section))
        for (const Entry& e : sec->entries)
            if (EqualNoCase(e.key, key)) return e.value;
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

// A file name in another encoding would leave bytes in the file that are not UTF-8, and the next
// start would then read the whole file as CP932 or refuse it. Such bytes are kept as U+FFFD.
std::string ValidUtf8(std::string value) {
    if (IsValidUtf8(value)) return value;
    std::string out;
    // Each lead byte gives the expected length. A sequence that is valid on its own is copied;
    // otherwise one byte becomes U+FFFD and the scan resumes at the next byte, so "a\xFFb" becomes
    // "a", U+FFFD, "b".
    for (size_t i = 0; i < value.size();) {
        auto c = static_cast<unsigned char>(value[i]);
        size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        if (len > 0 && i + len <= value.size() && IsValidUtf8(std::string_view(value).substr(i, len))) {
            out.append(value, i, len);
            i += len;
        } else {
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    return out;
}

}  // namespace

// OneLine runs before ValidUtf8 because ValidUtf8 adds no line breaks. A missing section is added
// at the end, and a missing key at the end of its section.
void Settings::Set(std::string_view section, std::string_view key, std::string_view raw) {
    std::string value = ValidUtf8(OneLine(raw));
    Section* sec = Find(section);
    if (!sec) {
        sections_.push_back(Section{std::string(section), {}});
        sec = &sections_.back();
    }
    for (Entry& e : sec->entries) {
        if (EqualNoCase(e.key, key)) {
            // An existing key is renamed to the lower-case spelling while its place in the section
            // is kept.
            e.key = LowerAscii(key);
            e.value = std::move(value);
            return;
        }
    }
    sec->entries.push_back(Entry{LowerAscii(key), std::move(value)});
}

// Removes every section with exactly this name and does nothing when there is none; pointers to
// sections may no longer be valid afterwards.
void Settings::RemoveSection(std::string_view section) {
    std::erase_if(sections_, [&](const Section& s) { return s.name == section; });
}

// Keys are written in lower case with " = ", lines end in CRLF, and a blank line follows each
// section.
std::string Settings::Serialize() const {
    std::string out(kBom);
    for (const Section& sec : sections_) {
        out += "[" + sec.name + "]\r\n";
        for (const Entry& e : sec.entries) out += LowerAscii(e.key) + " = " + e.value + "\r\n";
        out += "\r\n";
    }
    return out;
}

// --- The run's settings copy -------------------------------------------------------------------

namespace {

// Holds the raw value; Set cleans it again when the log is replayed.
struct SetOp {
    std::string section, key, value;
};
struct RemoveOp {
    std::string section;
};
using Change = std::variant<SetOp, RemoveOp>;

// The run's view, including its own changes; g_changes lists, in order, the changes since the last
// load, reset or save.
Settings g_config;
std::vector<Change> g_changes;

}  // namespace

// A missing file gives empty settings. The log is cleared before reading, so if FromBytes throws,
// g_config keeps its old content and the log is empty.
void ConfigLoad(const std::string& path) {
    g_changes.clear();
    auto bytes = settingsfile::ReadIfExists(path);
    g_config = bytes ? Settings::FromBytes(*bytes) : Settings{};
}

// The given settings become the new baseline, and no earlier change will be replayed.
void ConfigReset(Settings settings) {
    g_config = std::move(settings);
    g_changes.clear();
}

const Settings& ConfigCurrent() { return g_config; }

std::string ConfigGet(std::string_view section, std::string_view key, std::string_view def) {
    return g_config.Get(section, key, def);
}

void ConfigSet(std::string_view section, std::string_view key, std::string_view value) {
    g_config.Set(section, key, value);
    g_changes.push_back(SetOp{std::string(section), std::string(key), std::string(value)});
}

void ConfigSetInt(std::string_view section, std::string_view key, std::string_view formatted) {
    ConfigSet(section, key, formatted);
}

void ConfigSetInt(std::string_view section, std::string_view key, long long value) {
    ConfigSet(section, key, std::to_string(value));
}

// Written as "True" or "False" with a capital letter.
void ConfigSetBool(std::string_view section, std::string_view key, bool value) {
    ConfigSet(section, key, value ? "True" : "False");
}

void ConfigRemoveSection(std::string_view section) {
    g_config.RemoveSection(section);
    g_changes.push_back(RemoveOp{std::string(section)});
}

// The lock covers the whole read, replay and replace. Changes are replayed in the order they were
// made, so a set after a removal of the same section creates it again. If anything throws, the log
// is kept.
void ConfigSave(const std::string& path) {
    settingsfile::WriteLock lock(path);
    auto bytes = settingsfile::ReadIfExists(path);
    Settings fresh = bytes ? Settings::FromBytes(*bytes) : Settings{};
    for (const Change& change : g_changes) {
        if (auto* set = std::get_if<SetOp>(&change))
            fresh.Set(set->section, set->key, set->value);
        else
            fresh.RemoveSection(std::get<RemoveOp>(change).section);
    }
    settingsfile::ReplaceFile(path, fresh.Serialize());
    // The merged file becomes the run's view, so saves from other writers become visible too.
    g_config = std::move(fresh);
    g_changes.clear();
}
