// The main window: start-up and close, the chosen file and what follows from it, the PDF name,
// the version line and the sweep of the previous PDF's viewer windows.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "launcher_support.h"
#include "memini.h"
#include "uMain.h"

namespace {

struct Window {
    explicit Window(FakeDesktop& desk) : frm(desk) {}
    TfrmMain frm;
    QLineEdit* edit(const char* name) { return frm.findChild<QLineEdit*>(name); }
    QCheckBox* pdfBox() { return frm.findChild<QCheckBox*>("cbxPDF"); }
    QAction* action(const char* name) { return frm.findChild<QAction*>(name); }
    QString results() {
        return edit("edtApplication")->text() + "|" + edit("edtLicense")->text() + "|" + edit("edtCallsign")->text();
    }
};

QByteArray MainSection(const QStringList& keys) {
    return IniBytes(QStringList{"[main]"} + keys + QStringList{""});
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void firstStartWithoutSettings();
    void savedPosition_data();
    void savedPosition();
    void pdfOut_data();
    void pdfOut();
    void pdfNames_data();
    void pdfNames();
    void versionLine();
    void choosingTheRememberedFile();
    void emptyingTheFileBox();
    void closeKeepsWhatOthersWroteMeanwhile();
    void sweepTargetsThePreviousPdf();
    void browseWithoutInputStartsNothing();
    void missingConverter();
};

void MainWindowTest::firstStartWithoutSettings() {
    TempCwd cwd;
    FakeDesktop desk;
    MessageCapture messages;
    Window w(desk);
    QCOMPARE(w.frm.pos(), QPoint((1920 - 457) / 2, (1080 - 147) / 2));
    QCOMPARE(w.frm.size(), QSize(457, 147));
    QCOMPARE(w.edit("edtFileName")->text(), QString());
    QCOMPARE(w.frm.windowTitle(), QString("Orvane"));
    QVERIFY(!w.action("actBrowse")->isEnabled());
    QVERIFY(!w.action("actShowModel")->isEnabled());
    QVERIFY(!w.frm.findChild<QPushButton*>("btnModel")->isEnabled());
    QVERIFY(w.action("actRefer")->isEnabled());
    QCOMPARE(w.results(), QString("||"));
    QVERIFY(w.pdfBox()->isChecked());
    QCOMPARE(w.frm.PFileName(), QString(".pdf"));
    QCOMPARE(w.frm.IniPath(), cwd.file("Tessvik.ini"));
    QVERIFY(messages.shown.isEmpty());
    QVERIFY(!QFile::exists(cwd.file("Tessvik.ini")));  // nothing is written before the close
}

void MainWindowTest::savedPosition_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QPoint>("saved");  // left, top; (-1,-1) when the keys are absent
    QTest::addColumn<QPoint>("expected");
    QSize hd(1920, 1080);
    QTest::newRow("on screen") << hd << QPoint(100, 200) << QPoint(100, 200);
    QTest::newRow("right edge exact") << hd << QPoint(1920 - 457, 0) << QPoint(1463, 0);
    QTest::newRow("right edge plus one") << hd << QPoint(1920 - 457 + 1, 0) << QPoint(731, 466);
    QTest::newRow("bottom edge exact") << hd << QPoint(0, 1080 - 147) << QPoint(0, 933);
    QTest::newRow("bottom edge plus one") << hd << QPoint(0, 1080 - 147 + 1) << QPoint(731, 466);
    QTest::newRow("top -1") << hd << QPoint(10, -1) << QPoint(731, 466);
    QTest::newRow("left -1") << hd << QPoint(-1, 10) << QPoint(731, 466);
    QTest::newRow("difference 899 truncates") << QSize(457 + 899, 147 + 899) << QPoint(-1, -1) << QPoint(449, 449);
    QTest::newRow("window larger than screen") << QSize(457 - 5, 147 - 5) << QPoint(0, 0) << QPoint(-2, -2);
}

void MainWindowTest::savedPosition() {
    QFETCH(QSize, screen);
    QFETCH(QPoint, saved);
    QFETCH(QPoint, expected);
    TempCwd cwd;
    QStringList keys;
    if (saved != QPoint(-1, -1)) keys << QString("top=%1").arg(saved.y()) << QString("Left=%1").arg(saved.x());
    WriteFile(cwd.file(cIniName), MainSection(keys));
    FakeDesktop desk;
    desk.screen = screen;
    Window w(desk);
    QCOMPARE(w.frm.pos(), expected);
}

void MainWindowTest::pdfOut_data() {
    QTest::addColumn<QString>("stored");  // "<absent>" for no key
    QTest::addColumn<bool>("ticked");
    QTest::newRow("0") << "0" << false;
    QTest::newRow("1") << "1" << true;
    QTest::newRow("True") << "True" << true;
    QTest::newRow("yes") << "yes" << true;
    QTest::newRow("absent") << "<absent>" << true;
    QTest::newRow("converter's spelling") << "pdfout = 0" << false;
}

void MainWindowTest::pdfOut() {
    QFETCH(QString, stored);
    QFETCH(bool, ticked);
    TempCwd cwd;
    QStringList keys{"filename=/data/ham/shinsei.zip"};
    if (stored.contains('=')) keys << stored;
    else if (stored != "<absent>") keys << "PDFOut=" + stored;
    WriteFile(cwd.file(cIniName), MainSection(keys));
    FakeDesktop desk;
    Window w(desk);
    QCOMPARE(w.pdfBox()->isChecked(), ticked);
    QCOMPARE(w.frm.PFileName(), ticked ? QString("/data/ham/shinsei.pdf") : QString("/data/ham/Orvane.pdf"));
}

void MainWindowTest::pdfNames_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("beside");
    QTest::addColumn<QString>("scratch");
    QTest::newRow("zip") << "/work/shinsei.zip" << "/work/shinsei.pdf" << "/work/Orvane.pdf";
    QTest::newRow("dot in folder only") << "/a.b/shinsei" << "/a.b/shinsei.pdf" << "/a.b/Orvane.pdf";
    QTest::newRow("two dots") << "/d/x.tar.zip" << "/d/x.tar.pdf" << "/d/Orvane.pdf";
    QTest::newRow("relative") << "shinsei.xml" << "shinsei.pdf" << "Orvane.pdf";
    QTest::newRow("empty") << "" << ".pdf" << "Orvane.pdf";
}

void MainWindowTest::pdfNames() {
    QFETCH(QString, input);
    QFETCH(QString, beside);
    QFETCH(QString, scratch);
    QCOMPARE(PdfNameFor(input, true), beside);
    QCOMPARE(PdfNameFor(input, false), scratch);
    // The window follows the check box without touching anything else.
    TempCwd cwd;
    FakeDesktop desk;
    Window w(desk);
    w.frm.SetDFileName(input);
    QCOMPARE(w.frm.PFileName(), beside);
    w.pdfBox()->click();
    QCOMPARE(w.frm.PFileName(), scratch);
    QCOMPARE(w.frm.DFileName(), input);
}

void MainWindowTest::versionLine() {
    QCOMPARE(VersionLine("1.0.0", ""), QString("Ver. 1.0.0"));
    QCOMPARE(VersionLine("1.0.0", "JA1 Club"), QString("Ver. 1.0.0(JA1 Club)"));
    QCOMPARE(VersionLine("", ""), QString("Ver. "));
    TempCwd cwd;
    FakeDesktop desk;
    Window w(desk);
    QCOMPARE(w.frm.findChild<QLabel*>("lblAbout")->text(), QString("Ver. 1.2.3"));
    w.frm.SetCompanyName("Radio Club");
    QCOMPARE(w.frm.findChild<QLabel*>("lblAbout")->text(), QString("Ver. 1.2.3(Radio Club)"));
}

void MainWindowTest::choosingTheRememberedFile() {
    TempCwd cwd;
    WriteFile(cwd.file(cIniName), MainSection({"filename=/data/ham/Shinsei.zip", "application=再免許申請",
                                               "license=関東第1234号", "callsign=JA1ZZZ"}));
    FakeDesktop desk;
    Window w(desk);
    // At start the remembered file brings its results with it.
    QCOMPARE(w.results(), QString("再免許申請|関東第1234号|JA1ZZZ"));
    QVERIFY(w.action("actShowModel")->isEnabled());
    QCOMPARE(w.frm.windowTitle(), QString("Orvane - Shinsei.zip"));

    w.frm.SetDFileName("/data/ham/shinsei.zip");  // same path, other letter case
    QCOMPARE(w.results(), QString("||"));
    QCOMPARE(w.frm.DLicense(), QString("関東第1234号"));  // the licence itself stays
    QVERIFY(w.action("actShowModel")->isEnabled());

    w.edit("edtFileName")->setText("/data/ham/Shinsei.zip");  // typed back exactly
    QCOMPARE(w.results(), QString("再免許申請|関東第1234号|JA1ZZZ"));
}

void MainWindowTest::emptyingTheFileBox() {
    for (bool ticked : {true, false}) {
        TempCwd cwd;
        WriteFile(cwd.file(cIniName), MainSection({"filename=/d/a.zip", "license=L1", QString("PDFOut=%1").arg(ticked)}));
        FakeDesktop desk;
        Window w(desk);
        QVERIFY(w.action("actBrowse")->isEnabled());
        w.edit("edtFileName")->clear();
        QCOMPARE(w.frm.DFileName(), QString());
        QCOMPARE(w.frm.windowTitle(), QString("Orvane"));
        QVERIFY(!w.action("actBrowse")->isEnabled());
        QCOMPARE(w.frm.PFileName(), ticked ? QString(".pdf") : QString("Orvane.pdf"));
        QVERIFY(w.action("actShowModel")->isEnabled());
        QCOMPARE(w.results(), QString("||"));
    }
}

void MainWindowTest::closeKeepsWhatOthersWroteMeanwhile() {
    TempCwd cwd;
    WriteFile(cwd.file(cIniName), IniBytes({"[MAIN]", "top = 5", "pdfout = 1", "license = L9", "", "[TETUZUKI]",
                                            "; code table", "D052 = 再免許", ""}));
    FakeDesktop desk;
    Window w(desk);
    w.frm.SetDFileName("/data/b c.zip");
    w.pdfBox()->setChecked(false);
    w.frm.move(40, 30);
    // The converter rewrites the file while the window is open.
    QByteArray converter = ReadFile(cwd.file(cIniName));
    converter.append("[Args]\r\ninfilename = x\r\n\r\n");
    WriteFile(cwd.file(cIniName), converter);
    w.action("actExit")->trigger();
    QCOMPARE(QString::fromUtf8(ReadFile(cwd.file(cIniName))),
             QString::fromUtf8(IniBytes({"[MAIN]", "top=30", "PDFOut=0", "license=L9", "left=40", "filename=/data/b c.zip",
                                         "", "[TETUZUKI]", "D052=再免許", "", "[Args]", "infilename=x", ""})));
}

void MainWindowTest::sweepTargetsThePreviousPdf() {
    TempCwd cwd;
    FakeDesktop desk;
    MessageCapture messages;
    QString longTitle = QString(95, 'x') + "a.pdf";  // the name starts at character 96 and is cut
    desk.windows = {{1, "a.pdf - Viewer"},     {2, "Orvane - a.pdf"}, {3, "A.PDF - Viewer"},
                    {4, longTitle},            {5, "b.pdf - Viewer"}, {6, "notes about a.pdf"}};
    Window w(desk);
    w.frm.SetDFileName("/data/a.zip");
    w.frm.actBrowseExecute();  // the first file chosen has no previous PDF: nothing closes
    QVERIFY(desk.closed.empty());
    QCOMPARE(w.frm.PreviousPFileName(), QString());
    w.frm.SetDFileName("/data/b.zip");
    QCOMPARE(w.frm.PreviousPFileName(), QString("/data/a.pdf"));
    w.pdfBox()->click();  // the check box does not change which PDF is the previous one
    QCOMPARE(w.frm.PreviousPFileName(), QString("/data/a.pdf"));
    w.frm.actBrowseExecute();
    QCOMPARE(desk.closed, (std::vector<platform::WindowId>{1, 6}));
    desk.closed.clear();
    w.pdfBox()->click();
    w.frm.close();  // at close the current PDF's viewers go
    QCOMPARE(desk.closed, (std::vector<platform::WindowId>{5}));
}

void MainWindowTest::browseWithoutInputStartsNothing() {
    TempCwd cwd;
    WriteFile(cwd.file("Tessvik"), "#!/bin/sh\ntouch started\n");
    QFile::setPermissions(cwd.file("Tessvik"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    FakeDesktop desk;
    desk.windows = {{7, "gone.pdf"}};
    MessageCapture messages;
    Window w(desk);
    w.frm.SetDFileName(cwd.file("gone.zip"));
    w.frm.SetDFileName(cwd.file("missing.zip"));
    w.frm.actBrowseExecute();
    QCOMPARE(desk.closed, (std::vector<platform::WindowId>{7}));  // the sweep comes first
    QCOMPARE(messages.Texts(), QStringList{"ファイルが見つかりません"});
    QCOMPARE(messages.shown[0].kind, MessageKind::Confirm);
    QCOMPARE(messages.shown[0].title, QString("確認"));
    QVERIFY(desk.lastProgram.isEmpty());
    QVERIFY(!QFile::exists(cwd.file("started")));
}

void MainWindowTest::missingConverter() {
    TempCwd cwd;
    WriteFile(cwd.file("a.zip"), "PK");
    FakeDesktop desk;
    desk.exePath = cwd.file("bin/Orvane");  // nothing beside it either
    MessageCapture messages;
    Window w(desk);
    w.frm.ReferFile(cwd.file("a.zip"));
    w.frm.actBrowseExecute();
    QCOMPARE(messages.Texts(), (QStringList{"実行ファイルが見つかりません", "実行ファイルが見つかりません"}));
    QCOMPARE(w.results(), QString("||"));
    QVERIFY(desk.opened.isEmpty());
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
