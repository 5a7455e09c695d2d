// The launcher's settings reader on arbitrary bytes. It reads anything; what it writes back must
// read again to the same file, and a model table that loads must save into a section that loads
// again, or the user could not open the table after saving it.
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "memini.h"
#include "messages.h"
#include "modeltable.h"

namespace {

// The section names of a written file: its header lines ("[name]" alone on a line).
QList<QString> SectionNames(const QByteArray& written) {
    QList<QString> names;
    const QString text = QString::fromUtf8(written.mid(3));
    for (const QString& line : text.split(QStringLiteral("\r\n")))
        if (line.startsWith('[') && line.endsWith(']')) names.append(line.mid(1, line.size() - 2));
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    std::optional<TMemIniFile> read = TMemIniFile::FromBytes(bytes);
    if (!read) return 0;  // neither UTF-8 nor CP932: the launcher never writes such a file
    TMemIniFile& ini = *read;

    // What the window reads at start.
    (void)ini.ReadInteger(QStringLiteral("main"), QStringLiteral("top"), -1);
    (void)ini.ReadBool(QStringLiteral("main"), QStringLiteral("PDFOut"), true);
    (void)ini.ReadString(QStringLiteral("main"), QStringLiteral("filename"), QString());

    const QByteArray written = ini.ToBytes();
    std::optional<TMemIniFile> again = TMemIniFile::FromBytes(written);
    if (!again || again->ToBytes() != written) std::abort();

    // A few sections are enough to learn from; saving each copies the whole file.
    const QList<QString> licenses = SectionNames(written).mid(0, 8);
    for (const QString& license : licenses) {
        QList<ModelRow> rows;
        try {
            rows = ReadModelSection(ini, license);
        } catch (const LauncherError&) {
            continue;  // the user is told which key to correct
        }
        TMemIniFile saved = ini;
        WriteModelSection(saved, license, rows);
        const QByteArray savedBytes = saved.ToBytes();
        std::optional<TMemIniFile> rereadOrNot = TMemIniFile::FromBytes(savedBytes);
        if (!rereadOrNot || rereadOrNot->ToBytes() != savedBytes) std::abort();
        TMemIniFile& reread = *rereadOrNot;
        try {
            (void)ReadModelSection(reread, license);
        } catch (const LauncherError&) {
            std::abort();  // a saved table that can no longer be opened
        }
    }
    return 0;
}
