#pragma once
// The launcher's in-memory copy of Tessvik.ini. Its reading and writing rules differ from the
// converter's on purpose: section names are matched without regard to case, keys are written as
// the launcher names them (replacing another spelling in place), and there are no blanks around
// "=". Numbers accept "0x" for hexadecimal; a boolean is any integer, non-zero meaning on.
// Whatever it writes, the converter must still be able to read: one section per name, one entry
// per key, no line that is neither an entry nor a comment (such lines are dropped like comments).
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSharedData>
#include <QSharedDataPointer>
#include <QString>
#include <optional>
#include <string_view>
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
        bool hasSeparator = true;  // a line without "=": read as an empty name, never written
    };
    struct Section {
        QString name;
        QList<Line> lines;
        // Folded key -> its line, built only once a section grows past a few lines: most sections
        // are small, and a hash for each would make a file of 40,000 sections slow to read.
        QHash<QString, qsizetype> keys;
        qsizetype next = -1;  // the next section whose name differs only in letter case

        qsizetype FindKey(const QString& key) const;
        // Appends an entry unless its key is there already (the first one is the one read).
        bool AddEntry(const QString& key, const QString& value);
    };
    // Copies share one reading until one of them is changed: every handler takes its own copy
    // of the file, and a large file must not be copied for each.
    struct Data : QSharedData {
        std::vector<Section> sections;
        QHash<QString, QPair<qsizetype, qsizetype>> groups;  // folded name -> first and last section
    };
    // The sections whose names differ only in letter case, in file order. The launcher reads
    // them as one; they stay apart in the file, since the converter tells them apart.
    template <typename F>
    void ForGroup(const QString& name, F visit) const;
    // Section and line of the key's entry, or -1, -1.
    QPair<qsizetype, qsizetype> FindLine(const QString& section, const QString& key) const;
    Section& Append(const QString& name);
    void Reindex();
    // One line of the file, already without its blanks; `current` is the section it belongs to.
    void ParseLine(std::string_view line, qsizetype& current);

    QSharedDataPointer<Data> d = QSharedDataPointer<Data>(new Data);
};

// Decimal with an optional sign, or hexadecimal after "0x"; false when the text is no integer or
// does not fit in an int.
bool ParseInteger(const QString& text, int& out);
