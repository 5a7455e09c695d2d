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

std::optional<TMemIniFile> TMemIniFile::FromBytes(const QByteArray& bytes) {
    std::optional<std::string> text =
        settingsfile::DecodeSettingsText(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    if (!text) return std::nullopt;

    TMemIniFile ini;
    Section* current = nullptr;
    for (std::string_view raw : settingsfile::SplitLines(*text)) {
        QString line = QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size())).trimmed();
        if (line.isEmpty() || line.startsWith(';')) continue;
        if (line.startsWith('[') && line.endsWith(']') && line.size() >= 2) {
            QString name = line.mid(1, line.size() - 2).trimmed();
            // A header repeated exactly continues its section (the converter refuses a file with
            // both); one in other letter case is a section of its own.
            auto same = ini.exact_.constFind(name);
            current = same != ini.exact_.constEnd() ? &ini.sections_[*same] : &ini.Append(name);
            continue;
        }
        if (!current) continue;  // lines before the first section belong to nothing
        qsizetype eq = line.indexOf('=');
        Line entry = eq < 0 ? Line{line, QString(), false}
                            : Line{line.left(eq).trimmed(), line.mid(eq + 1).trimmed(), true};
        if (entry.hasSeparator) {
            // One entry per key, the first: it is the one every reading finds.
            QString key = Fold(entry.key);
            if (current->keys.contains(key)) continue;
            current->keys.insert(key, current->lines.size());
        }
        current->lines.append(entry);
    }
    return ini;
}

QByteArray TMemIniFile::ToBytes() const {
    QString out;
    for (const Section& s : sections_) {
        out += '[' + s.name + "]\r\n";
        for (const Line& l : s.lines) {
            // A line that is no entry is kept for the reader of the file, as a comment.
            if (!l.hasSeparator || l.key.isEmpty())
                out += QStringLiteral("; ") + (l.hasSeparator ? '=' + l.value : l.key) + "\r\n";
            else
                out += l.key + '=' + l.value + "\r\n";
        }
        out += "\r\n";
    }
    return QByteArray(settingsfile::kUtf8Bom.data(), static_cast<qsizetype>(settingsfile::kUtf8Bom.size())) +
           out.toUtf8();
}

QList<size_t> TMemIniFile::Group(const QString& name) const { return groups_.value(Fold(name)); }

TMemIniFile::Section& TMemIniFile::Append(const QString& name) {
    sections_.push_back(Section{name, {}, {}});
    groups_[Fold(name)].append(sections_.size() - 1);
    exact_.insert(name, sections_.size() - 1);
    return sections_.back();
}

void TMemIniFile::Reindex() {
    groups_.clear();
    exact_.clear();
    for (size_t i = 0; i < sections_.size(); ++i) {
        groups_[Fold(sections_[i].name)].append(i);
        exact_.insert(sections_[i].name, i);
    }
}

TMemIniFile::Line* TMemIniFile::FindLine(const QString& section, const QString& key) {
    QString folded = Fold(key);
    for (size_t i : Group(section)) {
        Section& s = sections_[i];
        auto at = s.keys.constFind(folded);
        if (at != s.keys.constEnd()) return &s.lines[*at];
    }
    return nullptr;
}

const TMemIniFile::Line* TMemIniFile::FindLine(const QString& section, const QString& key) const {
    return const_cast<TMemIniFile*>(this)->FindLine(section, key);
}

QString TMemIniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
    const Line* l = FindLine(section, key);
    return l ? l->value : def;
}

int TMemIniFile::ReadInteger(const QString& section, const QString& key, int def) const {
    const Line* l = FindLine(section, key);
    int v = 0;
    return l && ParseInteger(l->value, v) ? v : def;
}

bool TMemIniFile::ReadBool(const QString& section, const QString& key, bool def) const {
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

bool TMemIniFile::SectionExists(const QString& section) const { return !Group(section).isEmpty(); }

QList<QPair<QString, QString>> TMemIniFile::ReadSectionValues(const QString& section) const {
    QList<QPair<QString, QString>> out;
    for (size_t i : Group(section))
        for (const Line& l : sections_[i].lines)
            out.append(l.hasSeparator ? qMakePair(l.key, l.value) : qMakePair(QString(), QString()));
    return out;
}

void TMemIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    QString k = OneLine(key).trimmed(), v = OneLine(value).trimmed();
    if (Line* l = FindLine(section, k)) {
        l->key = k;
        l->value = v;
        return;
    }
    QList<size_t> group = Group(section);
    Section& s = group.isEmpty() ? Append(OneLine(section).trimmed()) : sections_[group.first()];
    s.keys.insert(Fold(k), s.lines.size());
    s.lines.append(Line{k, v, true});
}

void TMemIniFile::WriteInteger(const QString& section, const QString& key, int value) {
    WriteString(section, key, QString::number(value));
}

void TMemIniFile::WriteBool(const QString& section, const QString& key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

void TMemIniFile::EraseSection(const QString& section) {
    QList<size_t> group = Group(section);
    if (group.isEmpty()) return;
    for (auto it = group.crbegin(); it != group.crend(); ++it) sections_.erase(sections_.begin() + *it);
    Reindex();
}
