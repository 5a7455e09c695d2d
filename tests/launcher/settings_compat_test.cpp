// Every file the launcher writes must be one the converter reads: hand-edited files with sections
// in two letter cases, repeated headers and keys, stray lines, CP932 text, and the two writes the
// launcher makes (closing the window, saving a model table), checked with the converter's reader.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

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

}  // namespace

class SettingsCompatTest : public QObject {
    Q_OBJECT
private slots:
    void launcherWritesWhatTheConverterReads_data();
    void launcherWritesWhatTheConverterReads();
    void cp932FileKeepsItsCodeTables();
    void undecodableFileIsLeftAlone();
    void largeFilesReadAsAWhole();
};

void SettingsCompatTest::launcherWritesWhatTheConverterReads_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("launcherTop");  // what the launcher reads for main/top before writing
    QTest::addColumn<QStringList>("kept");     // section|key|value the converter still reads after
    QTest::newRow("[Main] beside [main]")
        << IniBytes({"[main]", "filename = /x.zip", "top = 1", "", "[Main]", "top = 2", "PDFOut = 0", "license = L1", ""})
        << "1" << QStringList{"Main|license|L1"};
    QTest::newRow("[TETUZUKI] beside [tetuzuki]")
        << IniBytes({"[tetuzuki]", "D051 = old", "", "[TETUZUKI]", "D051 = 開設", "D052 = 再免許", "", "[main]", "top=3", ""})
        << "3" << QStringList{"TETUZUKI|D051|開設", "TETUZUKI|D052|再免許", "tetuzuki|D051|old"};
    QTest::newRow("[main] twice") << IniBytes({"[main]", "top=4", "", "[TETUZUKI]", "D051=開設", "", "[main]", "top=5",
                                               "callsign=JA1A", ""})
                                  << "4" << QStringList{"main|callsign|JA1A", "TETUZUKI|D051|開設"};
    QTest::newRow("a key twice in other case") << IniBytes({"[main]", "top=6", "TOP=7", "Callsign=JA1B", "callsign=X", ""})
                                               << "6" << QStringList{"main|callsign|JA1B"};
    QTest::newRow("a line without =") << IniBytes({"[main]", "top=8", "just words", "[TETUZUKI]", "D051=開設", ""})
                                      << "8" << QStringList{"TETUZUKI|D051|開設"};
    QTest::newRow("an entry without a key") << IniBytes({"[main]", "=lost", "top=9", ""}) << "9" << QStringList{};
    QTest::newRow("lines before the first section") << IniBytes({"stray=1", "words", "[main]", "top=10", ""}) << "10"
                                                    << QStringList{};
    QTest::newRow("licence section in other case")
        << IniBytes({"[main]", "license=JA-abc", "", "[ja-ABC]", "unit1=old", "unit1=older", ""}) << "" << QStringList{};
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
    QByteArray cp932 = "[TETUZUKI]\r\nD051 = \x8A\x4A\x90\xDD\r\nD052 = \x8D\xC4\x96\xC6\x8B\x96\r\n\r\n"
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
    lines << "[main]" << "top=12" << "[L1]";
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

QTEST_MAIN(SettingsCompatTest)
#include "settings_compat_test.moc"
