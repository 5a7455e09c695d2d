// Running the converter: the argument vector, waiting for its end, reading its results, its
// recorded errors, and the real converter built in this tree.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "launcher_support.h"
#include "memini.h"
#include "reports.h"
#include "uMain.h"

using launcher::ConverterCrashNotice;
using launcher::ConverterExitNotice;
using launcher::Language;

namespace {

// The texts as the window shows them.
QString BoxText(const launcher::Notice& parts) {
    // The expected texts are built by the launcher's own notice functions, wrapped in the box
    // titled "Orvane", so these tests check which notice is shown and with what parts, not its
    // exact wording.
    return Q(launcher::NoticeText(launcher::ErrorBoxNotice("Orvane", parts)));
}
// The error number is passed as the four-digit string the converter records, such as "0005"; the
// window shows it as "Error 5:", as the tests below check.
QString ErrorText(const std::string& number, const std::string& message) {
    return BoxText(launcher::ConverterErrorNotice(number, message, Language::English));
}

}  // namespace

namespace {

// Records its arguments one per line, waits a little, then records results as the converter does.
const QByteArray kRecordingConverter =
    "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > args.txt\n"
    "sleep 0.3\n"
    ": > \"$3\"\n"
    "printf '\\357\\273\\277[main]\\r\\nfilename = %s\\r\\napplication = 再免許申請\\r\\nlicense = 関東第99号\\r\\n"
    "callsign = JA1AAA\\r\\n\\r\\n' \"$1\" > Tessvik.ini\n";

// Application, license and callsign are joined with "|" so that one comparison checks all three
// result fields; each name must match a line edit in TfrmMain.
QString Results(TfrmMain& frm) {
    auto text = [&](const char* n) { return frm.findChild<QLineEdit*>(n)->text(); };
    return text("edtApplication") + "|" + text("edtLicense") + "|" + text("edtCallsign");
}

}  // namespace

class ConverterRunTest : public QObject {
    Q_OBJECT
private slots:
    void argumentVectorAndResultsAfterTheEnd();
    void converterBesideTheLauncher();
    void recordedErrorEndsTheHandler();
    void abnormalEnd();
    void staleErrorOfAnEarlierRunIsNotShown();
    void closeWaitsForTheConversion();
    void realConverterReportsAMissingInput();
    void realConverterResults();
};

// With the PDF box unchecked, the output goes to Orvane.pdf in the current folder, whatever the
// input is called; an input named my "odd" $name.zip still reaches the script as the single
// argument $1.
void ConverterRunTest::argumentVectorAndResultsAfterTheEnd() {
    TempCwd cwd;
    InstallScript(cwd.file("Tessvik"), kRecordingConverter);
    QString input = cwd.file("my \"odd\" $name.zip");  // passed as one argument, never through a shell
    WriteFile(input, "PK");
    FakeDesktop desk;
    MessageCapture messages;
    TfrmMain frm(desk, Language::English);
    frm.findChild<QCheckBox*>("cbxPDF")->setChecked(false);
    // ReferFile returns only after the converter has ended: args.txt and the results are read at
    // once, with no waiting, although the script sleeps 0.3 s before writing its results.
    frm.ReferFile(input);
    QCOMPARE(QString::fromUtf8(ReadFile(cwd.file("args.txt"))).split('\n', Qt::SkipEmptyParts),
             (QStringList{input, "-o", cwd.file("Orvane.pdf"), "-b"}));
    QCOMPARE(desk.lastProgram, cwd.file("Tessvik"));
    QVERIFY(messages.shown.isEmpty());
    // Read after the converter ended, so they are this run's results.
    QCOMPARE(Results(frm), QString("再免許申請|関東第99号|JA1AAA"));
    QCOMPARE(frm.DLicense(), QString("関東第99号"));
    QVERIFY(frm.findChild<QAction*>("actShowModel")->isEnabled());
    QVERIFY(desk.opened.isEmpty());  // Refer leaves the PDF to the converter

    // Browse opens the PDF of the last run through the desktop and brings it to the front once.
    frm.actBrowseExecute();
    QCOMPARE(desk.opened, QStringList{cwd.file("Orvane.pdf")});
    QCOMPARE(desk.broughtToFront, 1);
}

// With no converter in the current folder, the one in the launcher's folder (the folder of
// desk.exePath) is run, and the output with the PDF box left at its default is a.pdf beside the
// input.
void ConverterRunTest::converterBesideTheLauncher() {
    TempCwd cwd;
    InstallScript(cwd.file("bin/Tessvik"), kRecordingConverter);
    WriteFile(cwd.file("a.zip"), "PK");
    FakeDesktop desk;
    desk.exePath = cwd.file("bin/Orvane");
    MessageCapture messages;
    TfrmMain frm(desk, Language::English);
    frm.ReferFile(cwd.file("a.zip"));
    QCOMPARE(desk.lastProgram, cwd.file("bin/Tessvik"));
    QCOMPARE(desk.lastArguments, (QStringList{cwd.file("a.zip"), "-o", cwd.file("a.pdf"), "-b"}));
    QCOMPARE(Results(frm), QString("再免許申請|関東第99号|JA1AAA"));
    // The one in the current folder comes first.
    InstallScript(cwd.file("Tessvik"), "exit 0\n");
    frm.ReferFile(cwd.file("a.zip"));
    QCOMPARE(desk.lastProgram, cwd.file("Tessvik"));
}

// The settings start with license=OLD, and the script records license empty plus error 0005.
void ConverterRunTest::recordedErrorEndsTheHandler() {
    TempCwd cwd;
    WriteFile(cwd.file(cIniName), IniBytes({"[main]", "filename=" + cwd.file("a.zip"), "license=OLD", ""}));
    InstallScript(cwd.file("Tessvik"),
                  ": > \"$3\"\n"
                  "printf '[main]\\r\\nfilename = %s\\r\\nlicense =\\r\\n\\r\\n[ERROR]\\r\\nerror = 0005\\r\\n"
                  "message = The form of input file is different.\\r\\n' \"$1\" > Tessvik.ini\n");
    WriteFile(cwd.file("a.zip"), "PK");
    FakeDesktop desk;
    MessageCapture messages;
    TfrmMain frm(desk, Language::English);
    // With no earlier run in this window, Browse starts the converter itself; the recorded error
    // then stops it before the PDF is opened or the results are taken, so DLicense keeps OLD.
    frm.actBrowseExecute();
    QCOMPARE(messages.Texts(), QStringList{ErrorText("0005", "The form of input file is different.")});
    QVERIFY(messages.shown[0].text.startsWith("Error 5: The form of input file is different.\n"));
    QCOMPARE(messages.shown[0].kind, MessageKind::Error);
    QCOMPARE(messages.shown[0].title, QString("Orvane"));  // the program's name
    QVERIFY(desk.opened.isEmpty());                        // the empty PDF is not opened
    QCOMPARE(frm.DLicense(), QString("OLD"));
    QVERIFY(frm.findChild<QAction*>("actRefer")->isEnabled());  // the window stays usable
}

// kill -9 $$ ends the script's own shell by a signal, which gives the crash notice; "exit 2" gives
// the exit notice with code 2 and empty text, in the order of the runs.
void ConverterRunTest::abnormalEnd() {
    TempCwd cwd;
    InstallScript(cwd.file("Tessvik"), "kill -9 $$\n");
    WriteFile(cwd.file("a.zip"), "PK");
    FakeDesktop desk;
    MessageCapture messages;
    TfrmMain frm(desk, Language::English);
    frm.ReferFile(cwd.file("a.zip"));
    InstallScript(cwd.file("Tessvik"), "exit 2\n");
    frm.ReferFile(cwd.file("a.zip"));
    QCOMPARE(messages.Texts(), (QStringList{BoxText(ConverterCrashNotice(Language::English)),
                                            BoxText(ConverterExitNotice(2, "", Language::English))}));
}

// A converter that cannot rewrite the settings file ends with code 1 and leaves the [ERROR] of
// the run before; that old error must not be shown as this run's.
void ConverterRunTest::staleErrorOfAnEarlierRunIsNotShown() {
    TempCwd cwd;
    QString input = cwd.file("a.zip");
    WriteFile(input, "PK");
    QByteArray before = IniBytes({"[main]", "filename=" + input, "license=L1", "", "[ERROR]", "error=0005",
                                  "message=The form of input file is different.", ""});
    WriteFile(cwd.file(cIniName), before);
    InstallScript(cwd.file("Tessvik"),
                  "echo 'Tessvik: Tessvik.ini: cannot write ./Tessvik.ini: No space left on device' >&2\n"
                  "exit 1\n");
    FakeDesktop desk;
    MessageCapture messages;
    TfrmMain frm(desk, Language::English);
    frm.ReferFile(input);
    // Exactly one message is shown: it carries the exit code and the converter's standard error,
    // and the earlier [ERROR] left in the file is not read.
    QCOMPARE(messages.shown.size(), 1);
    QString text = messages.shown[0].text;
    QVERIFY2(text.contains("code 1") && text.contains("settings file could not be written"), qPrintable(text));
    QVERIFY2(text.contains("No space left on device"), qPrintable(text));  // the converter's own words
    QVERIFY2(!text.contains("form of input file"), qPrintable(text));
    // The launcher leaves the settings file byte for byte as the earlier run left it.
    QCOMPARE(ReadFile(cwd.file(cIniName)), before);
}

void ConverterRunTest::closeWaitsForTheConversion() {
    TempCwd cwd;
    InstallScript(cwd.file("Tessvik"), kRecordingConverter);
    WriteFile(cwd.file("a.zip"), "PK");
    FakeDesktop desk;
    MessageCapture messages;
    TfrmMain frm(desk, Language::English);
    frm.show();
    bool actionsOffDuringRun = false, stillOpenDuringRun = false;
    // The timer fires 100 ms in, during the script's 0.3 s sleep, so it can run only if ReferFile
    // keeps the event loop turning while it waits; at that moment Refer and Browse are off and a
    // close request is held back.
    QTimer::singleShot(100, [&] {
        actionsOffDuringRun =
            !frm.findChild<QAction*>("actRefer")->isEnabled() && !frm.findChild<QAction*>("actBrowse")->isEnabled();
        frm.close();
        stillOpenDuringRun = frm.isVisible();
    });
    frm.ReferFile(cwd.file("a.zip"));
    QVERIFY(actionsOffDuringRun);
    QVERIFY(stillOpenDuringRun);
    QCOMPARE(Results(frm), QString("再免許申請|関東第99号|JA1AAA"));
    QTRY_VERIFY(!frm.isVisible());  // the close asked for during the run happens after it
    // The script wrote "license = ..." with spaces, but the file now holds "license=", so this is
    // the launcher's own rewrite at close, still carrying the converter's values.
    QByteArray file = ReadFile(cwd.file(cIniName));
    QVERIFY(file.contains("license=関東第99号"));  // the converter's results survive the close
    QVERIFY(file.contains("filename=" + cwd.file("a.zip").toUtf8()));
}

// The real converter is copied in without its settings or data files and is given an input that
// does not exist; it must report error 0003 with the quoted path and leave an [ERROR] section in
// the settings file.
void ConverterRunTest::realConverterReportsAMissingInput() {
    TempCwd cwd;
    QVERIFY(QFile::copy(TESSVIK_EXE, cwd.file("Tessvik")));
    QFile::setPermissions(cwd.file("Tessvik"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    FakeDesktop desk;
    MessageCapture messages;
    TfrmMain frm(desk, Language::English);
    QString input = cwd.file("missing.zip");
    frm.ReferFile(input);
    QCOMPARE(messages.Texts(), QStringList{ErrorText("0003", "Input file doesn't exist. \"" + U(input) + "\"")});
    QVERIFY(messages.shown.value(0).text.startsWith("Error 3: Input file doesn't exist."));
    QCOMPARE(messages.shown.value(0).kind, MessageKind::Error);
    QVERIFY(ReadFile(cwd.file(cIniName)).contains("[ERROR]"));
}

// The real converter runs in the temporary folder with its settings, municipality list and fixture
// copied beside it; the output PDF takes the input's name with .pdf, so d052_0009.xml gives
// d052_0009.pdf.
void ConverterRunTest::realConverterResults() {
    TempCwd cwd;
    QVERIFY(QFile::copy(TESSVIK_EXE, cwd.file("Tessvik")));
    QFile::setPermissions(cwd.file("Tessvik"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(QFile::copy(TESSVIK_DATA_DIR "/Tessvik.ini", cwd.file(cIniName)));
    QVERIFY(QFile::copy(TESSVIK_DATA_DIR "/JichitaiCode.txt", cwd.file("JichitaiCode.txt")));
    QString input = cwd.file("d052_0009.xml");
    QVERIFY(QFile::copy(TESSVIK_FIXTURES "/d052_0009.xml", input));
    FakeDesktop desk;
    MessageCapture messages;
    TfrmMain frm(desk, Language::English);
    frm.ReferFile(input);
    QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.Texts().join('\n')));
    // The file must decode, since FromBytes's optional is dereferenced directly; application and
    // callsign are compared with what the converter wrote, and only the license is a fixed value.
    launcher::TMemIniFile ini = *launcher::TMemIniFile::FromBytes(ReadFile(cwd.file(cIniName)).toStdString());
    QCOMPARE(Q(ini.ReadString("main", "filename", "")), input);
    QCOMPARE(frm.DLicense(), QString("関ア第123456号"));
    QVERIFY(!ini.ReadString("main", "application", "").empty());
    QCOMPARE(Results(frm), Q(ini.ReadString("main", "application", "")) + "|関ア第123456号|" +
                               Q(ini.ReadString("main", "callsign", "")));
    QVERIFY(QFileInfo(cwd.file("d052_0009.pdf")).size() > 0);
    frm.actBrowseExecute();
    QCOMPARE(desk.opened, QStringList{cwd.file("d052_0009.pdf")});
}

// QTEST_MAIN sets up a full application, which TfrmMain needs as a window, unlike the command-line
// test.
QTEST_MAIN(ConverterRunTest)
#include "converter_run_test.moc"
