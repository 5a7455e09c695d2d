#pragma once
// The launcher's in-memory copy of Tessvik.ini. Its reading and writing rules differ from the
// converter's on purpose: section names are matched without regard to case, keys are written as
// the launcher names them (replacing another spelling in place), and there are no blanks around
// "=". Numbers accept "0x" for hexadecimal; a boolean is any integer, non-zero meaning on.
// Whatever it writes, the converter must still be able to read: one section per name, one entry
// per key, no line that is neither an entry nor a comment.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>
#include <vector>

class TMemIniFile {
public:
    // Decodes the bytes as the converter does (byte-order mark skipped, UTF-8, otherwise CP932)
    // and splits them into sections. nullopt when they are neither UTF-8 nor CP932: such a file
    // must never be written back, or its code tables would be lost.
    static std::optional<TMemIniFile> FromBytes(const QByteArray& bytes);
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
        bool hasSeparator = true;  // a line without "=" is kept, and written back as a comment
    };
    struct Section {
        QString name;
        QList<Line> lines;
        QHash<QString, qsizetype> keys;  // folded key -> its line; keeps large files linear
    };
    // The sections whose names differ only in letter case, in file order. The launcher reads
    // them as one; they stay apart in the file, since the converter tells them apart.
    QList<size_t> Group(const QString& name) const;
    Line* FindLine(const QString& section, const QString& key);
    const Line* FindLine(const QString& section, const QString& key) const;
    Section& Append(const QString& name);
    void Reindex();

    std::vector<Section> sections_;
    QHash<QString, QList<size_t>> groups_;  // folded name -> positions in sections_
    QHash<QString, size_t> exact_;          // exact name -> position, to merge repeated headers
};

// Decimal with an optional sign, or hexadecimal after "0x"; false when the text is no integer or
// does not fit in an int.
bool ParseInteger(const QString& text, int& out);
