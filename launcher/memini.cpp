#include "memini.h"

#include <climits>
#include <string_view>

#include "settings_text.h"

namespace {

QString Fold(const QString& s) { return s.toCaseFolded(); }

// A value or name with a line break would end its line early, and the rest would be a line the
// converter refuses; the converter itself writes such breaks as blanks too.
QString OneLine(QString text) {
    for (QChar& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return text;
}

}  // namespace

bool ParseInteger(const QString& text, int& out) {
    QString t = text;
    bool negative = false;
    if (t.startsWith('+') || t.startsWith('-')) {
        negative = t.startsWith('-');
        t.remove(0, 1);
    }
    int base = 10;
    if (t.startsWith("0x", Qt::CaseInsensitive)) {
        base = 16;
        t.remove(0, 2);
    }
    if (t.isEmpty()) return false;
    for (QChar c : t) {  // toLongLong alone would also take blanks and a second sign
        char16_t u = c.unicode();
        bool dec = u >= '0' && u <= '9';
        bool hex = dec || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
        bool digit = base == 10 ? dec : hex;
        if (!digit) return false;
    }
    bool ok = false;
    qlonglong v = t.toLongLong(&ok, base);
    if (!ok) return false;
    if (negative) v = -v;
    if (v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

constexpr qsizetype kIndexFrom = 8;  // lines in a section before its keys get a hash

qsizetype TMemIniFile::Section::FindKey(const QString& key) const {
    if (!keys.isEmpty()) return keys.value(Fold(key), -1);
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].hasSeparator && lines[i].key.compare(key, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

bool TMemIniFile::Section::AddEntry(const QString& key, const QString& value) {
    if (FindKey(key) >= 0) return false;
    lines.append(Line{key, value, true});
    if (!keys.isEmpty()) {
        keys.insert(Fold(key), lines.size() - 1);
    } else if (lines.size() > kIndexFrom) {
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (lines[i].hasSeparator && !keys.contains(Fold(lines[i].key))) keys.insert(Fold(lines[i].key), i);
    }
    return true;
}

namespace {

// Blanks are trimmed on the bytes, so that a large file is not converted twice; text that starts
// or ends with a non-ASCII character may still end in a wide blank (U+3000), which QString trims.
std::string_view TrimAscii(std::string_view v) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; };
    while (!v.empty() && blank(v.front())) v.remove_prefix(1);
    while (!v.empty() && blank(v.back())) v.remove_suffix(1);
    return v;
}

QString Text(std::string_view v) {
    v = TrimAscii(v);
    if (v.empty()) return {};
    QString s = QString::fromUtf8(v.data(), static_cast<qsizetype>(v.size()));
    if (static_cast<unsigned char>(v.front()) >= 0x80 || static_cast<unsigned char>(v.back()) >= 0x80)
        s = std::move(s).trimmed();
    return s;
}

}  // namespace

std::optional<TMemIniFile> TMemIniFile::FromBytes(const QByteArray& bytes) {
    std::optional<std::string> text =
        settingsfile::DecodeSettingsText(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    if (!text) return std::nullopt;

    TMemIniFile ini;
    // Room for every section at once: growing step by step would copy them all again and again.
    qsizetype headers = 0;
    for (size_t at = text->find('['); at != std::string::npos; at = text->find('[', at + 1)) ++headers;
    ini.d->sections.reserve(size_t(headers));
    ini.d->groups.reserve(headers);
    qsizetype current = -1;
    for (std::string_view raw : settingsfile::SplitLines(*text)) {
        std::string_view line = TrimAscii(raw);
        if (!line.empty() &&
            (static_cast<unsigned char>(line.front()) >= 0x80 || static_cast<unsigned char>(line.back()) >= 0x80)) {
            // A wide blank around a header or before a comment still counts as a blank.
            QByteArray narrow = Text(line).toUtf8();
            ini.ParseLine(std::string_view(narrow.constData(), size_t(narrow.size())), current);
            continue;
        }
        ini.ParseLine(line, current);
    }
    return ini;
}

void TMemIniFile::ParseLine(std::string_view line, qsizetype& current) {
    if (line.empty() || line.front() == ';') return;
    if (line.front() == '[' && line.back() == ']' && line.size() >= 2) {
        QString name = Text(line.substr(1, line.size() - 2));
        // A header repeated exactly continues its section (the converter refuses a file with
        // both); one in other letter case is a section of its own.
        qsizetype same = -1;
        ForGroup(name, [&](qsizetype i) {
            if (d->sections[size_t(i)].name == name) same = i;
            return same < 0;
        });
        if (same < 0) {
            Append(name);
            same = qsizetype(d->sections.size()) - 1;
        }
        current = same;
        return;
    }
    if (current < 0) return;  // lines before the first section belong to nothing
    Section& s = d->sections[size_t(current)];
    size_t eq = line.find('=');
    // One entry per key, the first: it is the one every reading finds.
    if (eq != std::string_view::npos)
        s.AddEntry(Text(line.substr(0, eq)), Text(line.substr(eq + 1)));
    else
        s.lines.append(Line{Text(line), QString(), false});
}

QByteArray TMemIniFile::ToBytes() const {
    QString out;
    for (const Section& s : d->sections) {
        out += '[' + s.name + "]\r\n";
        // A line that is no entry (no "=", or no key) would make the converter refuse the whole
        // file; like a comment, it is not written back.
        for (const Line& l : s.lines)
            if (l.hasSeparator && !l.key.isEmpty()) out += l.key + '=' + l.value + "\r\n";
        out += "\r\n";
    }
    return QByteArray(settingsfile::kUtf8Bom.data(), static_cast<qsizetype>(settingsfile::kUtf8Bom.size())) +
           out.toUtf8();
}

template <typename F>
void TMemIniFile::ForGroup(const QString& name, F visit) const {
    auto group = d->groups.constFind(Fold(name));
    if (group == d->groups.constEnd()) return;
    for (qsizetype i = group->first; i >= 0; i = d->sections[size_t(i)].next)
        if (!visit(i)) return;
}

TMemIniFile::Section& TMemIniFile::Append(const QString& name) {
    qsizetype at = qsizetype(d->sections.size());
    d->sections.push_back(Section{name, {}, {}, -1});
    QString folded = Fold(name);
    auto group = d->groups.find(folded);
    if (group == d->groups.end()) {
        d->groups.insert(folded, qMakePair(at, at));
    } else {
        d->sections[size_t(group->second)].next = at;
        group->second = at;
    }
    return d->sections.back();
}

void TMemIniFile::Reindex() {
    d->groups.clear();
    std::vector<Section> all = std::move(d->sections);
    d->sections.clear();
    for (Section& s : all) {
        QList<Line> lines = std::move(s.lines);
        QHash<QString, qsizetype> keys = std::move(s.keys);
        Section& again = Append(s.name);
        again.lines = std::move(lines);
        again.keys = std::move(keys);
    }
}

QPair<qsizetype, qsizetype> TMemIniFile::FindLine(const QString& section, const QString& key) const {
    QPair<qsizetype, qsizetype> found(-1, -1);
    ForGroup(section, [&](qsizetype i) {
        qsizetype at = d->sections[size_t(i)].FindKey(key);
        if (at >= 0) found = qMakePair(i, at);
        return at < 0;
    });
    return found;
}

QString TMemIniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
    auto [s, l] = FindLine(section, key);
    return s >= 0 ? d->sections[size_t(s)].lines[l].value : def;
}

int TMemIniFile::ReadInteger(const QString& section, const QString& key, int def) const {
    int v = 0;
    return ParseInteger(ReadString(section, key, QString()), v) ? v : def;  // absent reads as "": no integer
}

bool TMemIniFile::ReadBool(const QString& section, const QString& key, bool def) const {
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

bool TMemIniFile::SectionExists(const QString& section) const { return d->groups.contains(Fold(section)); }

QList<QPair<QString, QString>> TMemIniFile::ReadSectionValues(const QString& section) const {
    QList<QPair<QString, QString>> out;
    ForGroup(section, [&](qsizetype i) {
        for (const Line& l : d->sections[size_t(i)].lines)
            out.append(l.hasSeparator ? qMakePair(l.key, l.value) : qMakePair(QString(), QString()));
        return true;
    });
    return out;
}

void TMemIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    QString k = OneLine(key).trimmed(), v = OneLine(value).trimmed();
    auto [at, line] = FindLine(section, k);
    if (at >= 0) {
        Line& l = d->sections[size_t(at)].lines[line];
        l.key = k;
        l.value = v;
        return;
    }
    auto group = d->groups.constFind(Fold(section));
    Section& s = group == d->groups.constEnd() ? Append(OneLine(section).trimmed()) : d->sections[size_t(group->first)];
    s.AddEntry(k, v);
}

void TMemIniFile::WriteInteger(const QString& section, const QString& key, int value) {
    WriteString(section, key, QString::number(value));
}

void TMemIniFile::WriteBool(const QString& section, const QString& key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

void TMemIniFile::EraseSection(const QString& section) {
    QString folded = Fold(section);
    if (!d->groups.contains(folded)) return;
    std::erase_if(d->sections, [&](const Section& s) { return Fold(s.name) == folded; });
    Reindex();
}
