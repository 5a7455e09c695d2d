// The two programs' readers of one settings file side by side. Where their rules agree (every file
// the converter accepts) the launcher reads the same sections, keys and values; and every file the
// launcher writes is one the converter reads: hand-edited files with sections in two letter cases,
// repeated headers and keys, stray lines, CP932 text, and the writes the launcher makes (closing
// the window, saving and emptying a model table), checked with the converter's reader.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>

#include "launcher_support.h"
#include "modeltable.h"
#include "settings.h"
#include "uMain.h"
#include "uModel.h"

namespace {

// The converter's reading of the file; a failure names the converter's own reason.
std::optional<Settings> ConverterReads(const QByteArray& bytes, QString* why = nullptr) {
    try {
        return Settings::FromBytes(std::string_view(bytes.constData(), size_t(bytes.size())));
    } catch (const SettingsError& e) {
        if (why) *why = QString::fromUtf8(e.what());
        return std::nullopt;
    }
}

QString Get(const Settings& s, const char* section, const char* key) {
    return QString::fromStdString(s.Get(section, key));
}

// Both launcher writes: a model table saved for `license`, then the window closed.
void LauncherWrites(const QString& license, const QString& fileName = "/data/a.zip") {
    FakeDesktop desk;
    MessageCapture messages;
    TfrmMain frm(desk);
    frm.Models()->SetRows({ModelRow{1, "TX-1", "50W"}, ModelRow{2, "RX-2", ""}});
    frm.SaveModelTable(license);
    frm.SetDFileName(fileName);
    frm.close();
    if (!messages.shown.isEmpty()) qWarning() << messages.Texts();
}

using Entries = QList<QPair<QString, QString>>;

// The converter's sections as the launcher reads them: names that differ only in letter case make
// one group, its sections in file order.
struct Group {
    QString name;
    Entries entries;
};
QList<Group> Grouped(const Settings& s) {
    QList<Group> groups;
    for (const Settings::Section& section : s.sections()) {
        QString name = QString::fromStdString(section.name);
        auto g = std::find_if(groups.begin(), groups.end(),
                              [&](const Group& x) { return x.name.compare(name, Qt::CaseInsensitive) == 0; });
        if (g == groups.end()) g = groups.insert(groups.end(), Group{name, {}});
        for (const Settings::Entry& e : section.entries)
            g->entries.append({QString::fromStdString(e.key), QString::fromStdString(e.value)});
    }
    return groups;
}

// Every section, key and value the converter reads, the launcher reads alike: a group's entries in
// file order, and for each key (in any letter case) its first value in the group.
void ExpectSameReading(const Settings& converter, const TMemIniFile& launcher) {
    for (const Group& g : Grouped(converter)) {
        QVERIFY2(launcher.SectionExists(g.name.toUpper()), qPrintable(g.name));
        Entries read;
        for (const auto& entry : launcher.ReadSectionValues(g.name))
            if (!entry.first.isEmpty()) read.append(entry);  // lines that are no entry read as empty pairs
        QCOMPARE(read, g.entries);
        for (const auto& [key, value] : g.entries) {
            auto first = std::find_if(g.entries.begin(), g.entries.end(),
                                      [&](const auto& e) { return e.first.compare(key, Qt::CaseInsensitive) == 0; });
            QCOMPARE(launcher.ReadString(g.name, key.toLower(), "(absent)"), first->second);
            QCOMPARE(launcher.ReadString(g.name, key.toUpper(), "(absent)"), first->second);
        }
    }
    for (const Settings::Section& section : converter.sections())
        for (const Settings::Entry& e : section.entries)
            QCOMPARE(Get(converter, section.name.c_str(), QString::fromStdString(e.key).toUpper().toUtf8()),
                     QString::fromStdString(e.value));
}

// The converter's reading, line by line, for comparisons that show where two readings part.
QStringList Dump(const Settings& s) {
    QStringList out;
    for (const Settings::Section& section : s.sections()) {
        out << QString::fromStdString("[" + section.name + "]");
        for (const Settings::Entry& e : section.entries) out << QString::fromStdString(e.key + "=" + e.value);
    }
    return out;
}

// A file in CP932, as Japanese editors save it.
const QByteArray kCp932Tables =
    "[TETUZUKI]\r\nD051 = \x8A\x4A\x90\xDD\r\n\r\n[\x8A\xD6\x83\x41\x91\xE6\x31\x8D\x86]\r\n"
    "unit1=TX\x81\x45\x82\x50\r\ncomment1=\x8C\xC5\x92\xE8\r\n";

}  // namespace

class SettingsCompatTest : public QObject {
    Q_OBJECT
private slots:
    void launcherWritesWhatTheConverterReads_data();
    void launcherWritesWhatTheConverterReads();
    void cp932FileKeepsItsCodeTables();
    void undecodableFileIsLeftAlone();
    void largeFilesReadAsAWhole();
    void bothReadersAgree_data();
    void bothReadersAgree();
    void launcherEditsStayReadable_data() { bothReadersAgree_data(); }
    void launcherEditsStayReadable();
};

void SettingsCompatTest::launcherWritesWhatTheConverterReads_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("launcherTop");  // what the launcher reads for main/top before writing
    QTest::addColumn<QStringList>("kept");     // section|key|value the converter still reads after
    QTest::newRow("[Main] beside [main]") << IniBytes({"[main]", "filename = /x.zip", "top = 1", "", "[Main]",
                                                       "top = 2", "PDFOut = 0", "license = L1", ""})
                                          << "1" << QStringList{"Main|license|L1"};
    QTest::newRow("[TETUZUKI] beside [tetuzuki]")
        << IniBytes({"[tetuzuki]", "D051 = old", "", "[TETUZUKI]", "D051 = 開設", "D052 = 再免許", "", "[main]",
                     "top=3", ""})
        << "3" << QStringList{"TETUZUKI|D051|開設", "TETUZUKI|D052|再免許", "tetuzuki|D051|old"};
    QTest::newRow("[main] twice") << IniBytes({"[main]", "top=4", "", "[TETUZUKI]", "D051=開設", "", "[main]", "top=5",
                                               "callsign=JA1A", ""})
                                  << "4" << QStringList{"main|callsign|JA1A", "TETUZUKI|D051|開設"};
    QTest::newRow("a key twice in other case")
        << IniBytes({"[main]", "top=6", "TOP=7", "Callsign=JA1B", "callsign=X", ""}) << "6"
        << QStringList{"main|callsign|JA1B"};
    QTest::newRow("a line without =") << IniBytes({"[main]", "top=8", "just words", "[TETUZUKI]", "D051=開設", ""})
                                      << "8" << QStringList{"TETUZUKI|D051|開設"};
    QTest::newRow("an entry without a key") << IniBytes({"[main]", "=lost", "top=9", ""}) << "9" << QStringList{};
    QTest::newRow("lines before the first section")
        << IniBytes({"stray=1", "words", "[main]", "top=10", ""}) << "10" << QStringList{};
    QTest::newRow("licence section in other case")
        << IniBytes({"[main]", "license=JA-abc", "", "[ja-ABC]", "unit1=old", "unit1=older", ""}) << ""
        << QStringList{};
}

void SettingsCompatTest::launcherWritesWhatTheConverterReads() {
    QFETCH(QByteArray, before);
    QFETCH(QString, launcherTop);
    QFETCH(QStringList, kept);
    TempCwd cwd;
    WriteFile(cwd.file(cIniName), before);
    QCOMPARE(ParsedIni(before).ReadString("MAIN", "Top", ""), launcherTop);
    LauncherWrites("JA-abc", "/data/odd\nname.zip");  // a line break in a name must not split its line
    QByteArray after = ReadFile(cwd.file(cIniName));
    QString why;
    std::optional<Settings> read = ConverterReads(after, &why);
    QVERIFY2(read, qPrintable(why + "\n" + QString::fromUtf8(after)));
    for (const QString& k : kept) {
        QStringList p = k.split('|');
        QCOMPARE(Get(*read, p[0].toUtf8(), p[1].toUtf8()), p[2]);
    }
    // What the launcher wrote is what both read back.
    TMemIniFile launcher = ParsedIni(after);
    QCOMPARE(launcher.ReadString("main", "filename", ""), QString("/data/odd name.zip"));
    QCOMPARE(Get(*read, "JA-abc", "unit1"), QString("TX-1"));
    QCOMPARE(Get(*read, "JA-abc", "comment1"), QString("50W"));
    QCOMPARE(Get(*read, "JA-abc", "unit2"), QString("RX-2"));
}

// A settings file saved by a Japanese editor in CP932: the converter accepts it, and the launcher
// must read the same text and write it back without losing a character.
void SettingsCompatTest::cp932FileKeepsItsCodeTables() {
    TempCwd cwd;
    QByteArray cp932 =
        "[TETUZUKI]\r\nD051 = \x8A\x4A\x90\xDD\r\nD052 = \x8D\xC4\x96\xC6\x8B\x96\r\n\r\n"
        "[main]\r\nfilename = /data/\x90\x5C\x90\xBF.zip\r\nlicense = \x8A\xD6\x93\x8C\x91\xE6\x31\x8D\x86\r\n";
    WriteFile(cwd.file(cIniName), cp932);
    std::optional<Settings> original = ConverterReads(cp932);
    QVERIFY(original);
    QCOMPARE(Get(*original, "TETUZUKI", "D051"), QString("開設"));

    FakeDesktop desk;
    MessageCapture messages;
    {
        TfrmMain frm(desk);
        QCOMPARE(frm.DFileName(), QString("/data/申請.zip"));
        QCOMPARE(frm.DLicense(), QString("関東第1号"));
        frm.close();
    }
    QVERIFY(messages.shown.isEmpty());
    QByteArray after = ReadFile(cwd.file(cIniName));
    QVERIFY(after.startsWith("\xEF\xBB\xBF"));
    QVERIFY(!QString::fromUtf8(after).contains(QChar(0xFFFD)));
    std::optional<Settings> read = ConverterReads(after);
    QVERIFY(read);
    for (const char* key : {"D051", "D052"}) QCOMPARE(Get(*read, "TETUZUKI", key), Get(*original, "TETUZUKI", key));
    QCOMPARE(Get(*read, "main", "license"), QString("関東第1号"));
}

// Bytes that are neither UTF-8 nor CP932: the launcher says so and never writes the file, neither
// at close nor when a model table is saved (the dialog then stays open with the edits).
void SettingsCompatTest::undecodableFileIsLeftAlone() {
    TempCwd cwd;
    QByteArray before = "[main]\r\nlicense=L1\r\nfilename=/a\x80\xFF.zip\r\n[TETUZUKI]\r\nD051=\xFD\xFE\r\n";
    WriteFile(cwd.file(cIniName), before);
    FakeDesktop desk;
    MessageCapture messages;
    TfrmMain frm(desk);
    QCOMPARE(messages.shown.size(), 1);  // told once, at start
    QCOMPARE(messages.shown[0].kind, MessageKind::Error);
    QVERIFY(messages.shown[0].text.contains("neither UTF-8 nor CP932"));
    QVERIFY(messages.shown[0].text.contains(cwd.file(cIniName)));
    frm.SetDFileName("/data/b.zip");  // every keystroke reads the file: no further boxes
    QCOMPARE(messages.shown.size(), 1);

    frm.SetDLicense("L1");
    bool stayedOpen = false;
    QTimer::singleShot(20, [&] {
        auto* dlg = qobject_cast<TfrmModel*>(QApplication::activeModalWidget());
        QVERIFY(dlg);
        frm.Models()->SetRows({ModelRow{1, "TX-1", ""}});
        dlg->accept();
        stayedOpen = dlg->isVisible();
        dlg->reject();
    });
    frm.actShowModelExecute();
    QVERIFY(stayedOpen);
    QCOMPARE(messages.shown.size(), 2);
    QVERIFY(messages.shown[1].text.contains("could not be saved"));
    frm.close();
    QCOMPARE(messages.shown.size(), 3);
    QVERIFY(messages.shown[2].text.contains("could not be saved"));
    QCOMPARE(ReadFile(cwd.file(cIniName)), before);
}

// 40,000 sections and a model table of 65,535 units: read whole and right (the time they take is
// the benchmark's business).
void SettingsCompatTest::largeFilesReadAsAWhole() {
    QStringList lines;
    for (int i = 0; i < 40000; ++i) lines << QString("[S%1]").arg(i) << QString("k=%1").arg(i);
    lines << "[main]"
          << "top=12"
          << "[L1]";
    for (int n = 65535; n >= 1; --n) lines << QString("unit%1=M%1").arg(n) << QString("comment%1=C%1").arg(n);
    TMemIniFile ini = ParsedIni(IniBytes(lines));
    QCOMPARE(ini.ReadInteger("MAIN", "top", -1), 12);
    QCOMPARE(ini.ReadString("s39999", "K", ""), QString("39999"));
    QList<ModelRow> rows = ReadModelSection(ini, "L1");
    QCOMPARE(rows.size(), 65535);
    ModelTable table;
    table.SetRows(rows);
    QCOMPARE(table.Rows().first(), (ModelRow{1, "M1", "C1"}));
    QCOMPARE(table.Rows().last(), (ModelRow{65535, "M65535", "C65535"}));
    WriteModelSection(ini, "L1", table.Rows());
    QVERIFY(ConverterReads(ini.ToBytes()));
}

// One table of files for both readers. `converterReads` is false where the converter refuses a
// file the launcher still reads (its rules are stricter on purpose); `decodes` false where both
// refuse the bytes. Left out, since there the two read differently: "#" starting a line that has
// "=" (a comment only to the converter) and a wide blank (U+3000) at either end of a name or value
// (trimmed only by the launcher).
void SettingsCompatTest::bothReadersAgree_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("converterReads");
    QTest::addColumn<bool>("decodes");
    auto row = [](const char* name, const QByteArray& bytes, bool converterReads = true, bool decodes = true) {
        QTest::newRow(name) << bytes << converterReads << decodes;
    };
    const QByteArray tables = "[TETUZUKI]\nD051=無線局免許申請書\nD055=無線局廃止届\n[GENGO]\n5=令和\n";
    row("UTF-8 with byte-order mark, CR LF",
        IniBytes({"[TETUZUKI]", "D051=無線局免許申請書", "", "[main]", "top=1", ""}));
    row("UTF-8 without byte-order mark, LF", tables);
    row("CR line ends", QByteArray(tables).replace('\n', '\r'));
    row("mixed line ends", "[main]\r\ntop=1\rleft=2\nfilename=/a.zip\r\n\r[GENGO]\n5=令和");
    row("no line break at the end", "[main]\ntop=1");
    row("CP932", kCp932Tables);
    row("byte-order mark before CP932 text", "\xEF\xBB\xBF" + kCp932Tables);
    row("comments", "; the delivered tables\n[TETUZUKI]\n; D051=commented out\n  ; indented\nD051=開設\n# a note\n");
    row("blank lines and blanks around entries",
        "\n  [main]  \n\n top = 12 \n\tleft\t=\t-3\t\nfilename =  /data/a b.zip  \n\n");
    row("mixed-case keys", "[main]\nTop=1\nPDFOUT=1\nFileName=/a.zip\n[TETUZUKI]\nd051=開設\n");
    row("[Main] beside [main]", "[main]\ntop=1\nfilename=/a.zip\n[TETUZUKI]\nD051=開設\n[Main]\ntop=2\nlicense=L1\n");
    row("[TETUZUKI] beside [tetuzuki]", "[tetuzuki]\nD051=old\n[TETUZUKI]\nD051=開設\nD052=再免許\n");
    row("empty values", "[main]\nfilename=\nlicense = \ncallsign=JA1A\n[ERROR]\nerror=\n");
    row("empty sections", "[main]\n[TETUZUKI]\n\n[GENGO]\n");
    row("model tables",
        "[関ア第123456号]\nunit1=TX-1\ncomment1=固定用\nunit2=RX-2\nunit10=FT-10\n"
        "[JA-abc]\nunit1=x\n[main]\nlicense=関ア第123456号\n");
    row("values with = and ;", "[main]\nfilename=/a=b;c.zip\ncallsign = JA1A ; not a comment\n");
    row("the delivered file", ReadFile(QStringLiteral(TESSVIK_DATA_DIR "/Tessvik.ini")));
    row("empty file", "");
    row("only a byte-order mark", "\xEF\xBB\xBF");
    row("[main] twice", "[main]\ntop=1\n[TETUZUKI]\nD051=開設\n[main]\nleft=2\n", false);
    row("a key twice", "[main]\ntop=1\nTOP=2\n", false);
    row("a line without =", "[main]\ntop=1\njust words\n", false);
    row("an entry without a key", "[main]\n=lost\ntop=1\n", false);
    row("text before the first section", "stray=1\n[main]\ntop=1\n", false);
    row("neither UTF-8 nor CP932", "[main]\nfilename=/a\x80\xFF.zip\n", false, false);
}

void SettingsCompatTest::bothReadersAgree() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, converterReads);
    QFETCH(bool, decodes);
    std::optional<TMemIniFile> launcher = TMemIniFile::FromBytes(bytes);
    QString why;
    std::optional<Settings> converter = ConverterReads(bytes, &why);
    QCOMPARE(bool(launcher), decodes);
    QVERIFY2(bool(converter) == converterReads, qPrintable(why));
    if (!converter) return;
    ExpectSameReading(*converter, *launcher);
    if (QTest::currentTestFailed()) return;
    // What the launcher writes back unchanged, the converter reads as it read the original.
    std::optional<Settings> back = ConverterReads(launcher->ToBytes(), &why);
    QVERIFY2(back, qPrintable(why));
    QCOMPARE(Dump(*back), Dump(*converter));
}

// The launcher's usual writes, one after another, on every file it can read: after each, the
// converter reads the file without error and as the launcher does, and the launcher finds what it
// wrote.
void SettingsCompatTest::launcherEditsStayReadable() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, decodes);
    if (!decodes) QSKIP("the launcher never writes a file it cannot decode (undecodableFileIsLeftAlone)");
    const QString license = "関ア第123456号";
    const QList<ModelRow> saved{ModelRow{1, "TX-1", "50W"}, ModelRow{12, "RX-2", ""}},
        other{ModelRow{3, "FT-3", "移動用"}};
    struct Edit {
        const char* name;
        std::function<void(TMemIniFile&)> write;
        std::function<void(const TMemIniFile&)> check;
    };
    // clang-format off
    const Edit edits[] = {
        {"window closed",
         [](TMemIniFile& ini) {
             ini.WriteInteger("main", "top", 120);
             ini.WriteInteger("main", "left", -5);
             ini.WriteString("main", "filename", "/data/申請 1.zip");
             ini.WriteBool("main", "PDFOut", true);
         },
         [](const TMemIniFile& ini) {
             QCOMPARE(ini.ReadInteger("main", "top", 0), 120);
             QCOMPARE(ini.ReadInteger("main", "left", 0), -5);
             QCOMPARE(ini.ReadString("main", "filename", ""), QString("/data/申請 1.zip"));
             QCOMPARE(ini.ReadBool("main", "PDFOut", false), true);
         }},
        {"model table saved", [&](TMemIniFile& ini) { WriteModelSection(ini, license, saved); },
         [&](const TMemIniFile& ini) { QCOMPARE(ReadModelSection(ini, license), saved); }},
        {"model table of a section in other case saved", [&](TMemIniFile& ini) { WriteModelSection(ini, "ja-ABC", other); },
         [&](const TMemIniFile& ini) { QCOMPARE(ReadModelSection(ini, "JA-abc"), other); }},
        {"model table emptied", [&](TMemIniFile& ini) { WriteModelSection(ini, license, {}); },
         [&](const TMemIniFile& ini) { QVERIFY(ReadModelSection(ini, license).isEmpty()); }},
        {"a file name with a line break",
         [](TMemIniFile& ini) { ini.WriteString("main", "filename", "/data/odd\nname.zip"); },
         [](const TMemIniFile& ini) { QCOMPARE(ini.ReadString("MAIN", "FileName", ""), QString("/data/odd name.zip")); }},
    };
    // clang-format on
    TMemIniFile ini = ParsedIni(bytes);
    for (const Edit& edit : edits) {
        edit.write(ini);
        const QByteArray written = ini.ToBytes();
        QString why;
        std::optional<Settings> converter = ConverterReads(written, &why);
        QVERIFY2(converter, qPrintable(QString(edit.name) + ": " + why + "\n" + QString::fromUtf8(written)));
        TMemIniFile reread = ParsedIni(written);
        ExpectSameReading(*converter, reread);
        edit.check(reread);
        if (QTest::currentTestFailed()) QFAIL(edit.name);
        ini = reread;
    }
}

QTEST_MAIN(SettingsCompatTest)
#include "settings_compat_test.moc"
