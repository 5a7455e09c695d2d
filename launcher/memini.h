#pragma once
// The launcher's in-memory copy of Tessvik.ini. Its reading and writing rules differ from the
// converter's on purpose: section names are matched without regard to case, keys are written as
// the launcher names them (replacing another spelling in place), and there are no blanks around
// "=". Numbers accept "0x" for hexadecimal; a boolean is any integer, non-zero meaning on.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

class TMemIniFile {
public:
    // Skips a UTF-8 byte-order mark, decodes the rest as UTF-8 and splits it into sections.
    static TMemIniFile FromBytes(const QByteArray& bytes);
    // Byte-order mark, "[section]", "key=value" lines, CR LF, one blank line after each section.
    QByteArray ToBytes() const;

    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    int ReadInteger(const QString& section, const QString& key, int def) const;
    bool ReadBool(const QString& section, const QString& key, bool def) const;
    bool SectionExists(const QString& section) const;
    // The section's lines as name/value pairs in file order; a line without "=" has an empty
    // name and an empty value. None when the section is absent.
    QList<QPair<QString, QString>> ReadSectionValues(const QString& section) const;

    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value);
    void EraseSection(const QString& section);

private:
    struct Line {
        QString key;
        QString value;
        bool hasSeparator = true;  // a line without "=" is carried through as it stood
    };
    struct Section {
        QString name;
        QList<Line> lines;
    };
    Section* Find(const QString& name);
    const Section* Find(const QString& name) const;
    const Line* FindLine(const QString& section, const QString& key) const;

    QList<Section> sections_;
};

// Decimal with an optional sign, or hexadecimal after "0x"; false when the text is no integer or
// does not fit in an int.
bool ParseInteger(const QString& text, int& out);
