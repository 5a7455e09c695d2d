#include "memini.h"

#include <QStringList>
#include <climits>

namespace {

bool SameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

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

TMemIniFile TMemIniFile::FromBytes(const QByteArray& bytes) {
    QByteArray body = bytes;
    if (body.startsWith("\xEF\xBB\xBF")) body.remove(0, 3);
    QString text = QString::fromUtf8(body);
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');

    TMemIniFile ini;
    Section* current = nullptr;
    for (const QString& raw : text.split('\n')) {
        QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(';')) continue;
        if (line.startsWith('[') && line.endsWith(']') && line.size() >= 2) {
            QString name = line.mid(1, line.size() - 2).trimmed();
            current = ini.Find(name);  // a repeated header continues the section it names
            if (!current) {
                ini.sections_.append(Section{name, {}});
                current = &ini.sections_.last();
            }
            continue;
        }
        if (!current) continue;  // lines before the first section belong to nothing
        int eq = line.indexOf('=');
        if (eq < 0)
            current->lines.append(Line{line, QString(), false});
        else
            current->lines.append(Line{line.left(eq).trimmed(), line.mid(eq + 1).trimmed(), true});
    }
    return ini;
}

QByteArray TMemIniFile::ToBytes() const {
    QString out;
    for (const Section& s : sections_) {
        out += '[' + s.name + "]\r\n";
        for (const Line& l : s.lines) out += (l.hasSeparator ? l.key + '=' + l.value : l.key) + "\r\n";
        out += "\r\n";
    }
    return QByteArray("\xEF\xBB\xBF") + out.toUtf8();
}

TMemIniFile::Section* TMemIniFile::Find(const QString& name) {
    for (Section& s : sections_)
        if (SameText(s.name, name)) return &s;
    return nullptr;
}

const TMemIniFile::Section* TMemIniFile::Find(const QString& name) const {
    for (const Section& s : sections_)
        if (SameText(s.name, name)) return &s;
    return nullptr;
}

const TMemIniFile::Line* TMemIniFile::FindLine(const QString& section, const QString& key) const {
    const Section* s = Find(section);
    if (!s) return nullptr;
    for (const Line& l : s->lines)
        if (l.hasSeparator && SameText(l.key, key)) return &l;
    return nullptr;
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

bool TMemIniFile::SectionExists(const QString& section) const { return Find(section) != nullptr; }

QList<QPair<QString, QString>> TMemIniFile::ReadSectionValues(const QString& section) const {
    QList<QPair<QString, QString>> out;
    if (const Section* s = Find(section))
        for (const Line& l : s->lines)
            out.append(l.hasSeparator ? qMakePair(l.key, l.value) : qMakePair(QString(), QString()));
    return out;
}

void TMemIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    Section* s = Find(section);
    if (!s) {
        sections_.append(Section{section, {}});
        s = &sections_.last();
    }
    for (Line& l : s->lines) {
        if (l.hasSeparator && SameText(l.key, key)) {
            l.key = key;
            l.value = value;
            return;
        }
    }
    s->lines.append(Line{key, value, true});
}

void TMemIniFile::WriteInteger(const QString& section, const QString& key, int value) {
    WriteString(section, key, QString::number(value));
}

void TMemIniFile::WriteBool(const QString& section, const QString& key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

void TMemIniFile::EraseSection(const QString& section) {
    for (qsizetype i = 0; i < sections_.size(); ++i) {
        if (SameText(sections_[i].name, section)) {
            sections_.removeAt(i);
            return;
        }
    }
}
