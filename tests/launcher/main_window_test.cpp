// The main window as a view: the core's state in the controls, the frame around the placement,
// typing, clicking, keys and drops turned into calls, the remembered position at close, the
// colours on a dark desktop. The rules themselves are the core's and tested there.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <functional>

#include "launcher_support.h"
#include "platform_choice.h"
#include "uMain.h"
#include "uModel.h"
#include "window_look.h"

namespace {

// Wraps a TfrmMain built on the given fake desktop in the locale's language, and finds its
// controls by object name; findChild gives nullptr for an unknown or renamed name, and every
// helper here dereferences its result at once.
struct Window {
    explicit Window(FakeDesktop& desk) : frm(desk, TestLanguage()) {}
    TfrmMain frm;
    QLineEdit* edit(const char* name) { return frm.findChild<QLineEdit*>(name); }
    QCheckBox* pdfBox() { return frm.findChild<QCheckBox*>("cbxPDF"); }
    QAction* action(const char* name) { return frm.findChild<QAction*>(name); }
    // Joins the three result boxes with "|", so "||" means all three are empty and a full set
    // reads like "再免許申請|関東第1234号|JA1ZZZ".
    QString results() {
        return edit("edtApplication")->text() + "|" + edit("edtLicense")->text() + "|" + edit("edtCallsign")->text();
    }
};

// Builds a whole INI text with a single [main] section; the trailing empty line makes the section
// end in a blank line, so {"top=5"} becomes the byte-order mark, then "[main]\r\ntop=5\r\n\r\n".
QByteArray MainSection(const QStringList& keys) { return IniBytes(QStringList{"[main]"} + keys + QStringList{""}); }

// Records its arguments, then the results as the converter does.
const QByteArray kConverter =
    "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > args.txt\n"
    ": > \"$3\"\n"
    "printf '[main]\\r\\nfilename = %s\\r\\nlicense = L7\\r\\n\\r\\n' \"$1\" > Tessvik.ini\n";

// Reads back the args.txt the converter script writes into the current directory, one argument per
// line; SkipEmptyParts drops the piece after the last newline, and a missing file yields an empty
// list because ReadFile returns empty bytes.
QStringList RecordedArguments(const TempCwd& cwd) {
    return QString::fromUtf8(ReadFile(cwd.file("args.txt"))).split('\n', Qt::SkipEmptyParts);
}

// The caller owns the returned QMimeData. A string containing "://" is kept as the URL it spells,
// so web addresses stay non-local; anything else becomes a local file URL.
QMimeData* FileUrls(const QStringList& paths) {
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& p : paths) urls << (p.contains("://") ? QUrl(p) : QUrl::fromLocalFile(p));
    data->setUrls(urls);
    return data;
}

}  // namespace

// QTEST_MAIN runs each private slot as one test function; a slot ending in _data supplies the rows
// for the slot of the same name.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void firstStartWithoutSettings();
    void savedPosition_data();
    void savedPosition();
    void titleBarButtons();
    void pdfOut_data();
    void pdfOut();
    void pdfBoxFollowsTheCore();
    void versionLine();
    void choosingTheRememberedFile();
    void emptyingTheFileBox();
    void closeKeepsWhatOthersWroteMeanwhile();
    void closeWithoutAPosition();
    void sweepAtBrowseAndClose();
    void confirmBox();
    void focusReturnsAfterConversion();
    void preferredPlatform();
    void dropOfAnApplication();
    void dropOfSomethingElse_data();
    void dropOfSomethingElse();
    void enterInTheFileBoxRefers();
    void firstDialogFolder();
    void readableColours();
    void mnemonicsReachTheirControls();
};

// No INI exists in the fresh folder, so the window starts from defaults, and the title is the
// executable's file name taken from exePath.
void MainWindowTest::firstStartWithoutSettings() {
    TempCwd cwd;
    FakeDesktop desk;
    MessageCapture messages;
    Window w(desk);
    // The window is centred on the 1920 x 1080 screen with integer division: (1920 - 457) / 2 =
    // 731 and (1080 - 147) / 2 = 466.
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
    // With the PDF box ticked and no input file, the PDF name is built from an empty name and
    // comes out as just ".pdf".
    QCOMPARE(w.frm.PFileName(), QString(".pdf"));
    QCOMPARE(w.frm.IniPath(), cwd.file("Tessvik.ini"));
    QVERIFY(messages.shown.isEmpty());
    QVERIFY(!QFile::exists(cwd.file("Tessvik.ini")));  // nothing is written before the close
}

void MainWindowTest::savedPosition_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QMargins>("frame");  // left, top, right, bottom
    QTest::addColumn<QPoint>("saved");    // left, top of the outer window; (-1,-1) when the keys are absent
    QTest::addColumn<QPoint>("expected");
    QSize hd(1920, 1080);
    // The outer size adds the frame to the 457 x 147 client area: 457 + 1 + 1 = 459 wide and 147 +
    // 20 + 1 = 168 high.
    QMargins none, deco(1, 20, 1, 1);  // outer size 459 x 168
    QTest::newRow("on screen") << hd << none << QPoint(100, 200) << QPoint(100, 200);
    // A saved left of 1464 would leave the window one pixel past the right edge, so the saved
    // place is dropped and the window is centred at (731, 466).
    QTest::newRow("right edge plus one") << hd << none << QPoint(1920 - 457 + 1, 0) << QPoint(731, 466);
    // With a frame the rule applies to the outer size, frame and title bar included.
    QTest::newRow("framed: first start") << hd << deco << QPoint(-1, -1) << QPoint(730, 456);
    // Left 1461 puts the outer right edge exactly on 1920, which still counts as on screen, so the
    // saved place is kept.
    QTest::newRow("framed: right edge exact") << hd << deco << QPoint(1920 - 459, 5) << QPoint(1461, 5);
    QTest::newRow("framed: right edge plus one") << hd << deco << QPoint(1920 - 459 + 1, 5) << QPoint(730, 456);
    // Top 913 puts the outer bottom edge at 1081, one past the screen, so the window falls back to
    // the centred (730, 456).
    QTest::newRow("framed: bottom edge plus one") << hd << deco << QPoint(0, 1080 - 168 + 1) << QPoint(730, 456);
}

void MainWindowTest::savedPosition() {
    QFETCH(QSize, screen);
    QFETCH(QMargins, frame);
    QFETCH(QPoint, saved);
    QFETCH(QPoint, expected);
    TempCwd cwd;
    QStringList keys;
    // Keys are written top first and as "Left", so a row passes only if the order and the letter
    // case of the keys do not matter. A (-1, -1) row writes an empty [main] section.
    if (saved != QPoint(-1, -1)) keys << QString("top=%1").arg(saved.y()) << QString("Left=%1").arg(saved.x());
    WriteFile(cwd.file(cIniName), MainSection(keys));
    FakeDesktop desk;
    desk.screen = {screen.width(), screen.height()};
    desk.frame = frame;
    Window w(desk);
    // The client area sits inside the frame; the rule places the frame's corner.
    QCOMPARE(w.frm.pos() - QPoint(frame.left(), frame.top()), expected);
}

// The comparison covers the count as well, so the window must ask the desktop exactly once, for
// minimise and close only. Equal minimum and maximum sizes mean the window cannot be resized.
void MainWindowTest::titleBarButtons() {
    TempCwd cwd;
    FakeDesktop desk;
    Window w(desk);
    QCOMPARE(desk.titleButtons, std::vector<platform::TitleButtons>{platform::TitleButtons::MinimizeClose});
    QVERIFY(!(w.frm.windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(w.frm.minimumSize(), w.frm.maximumSize());
}

// Only "0" unticks the box; "1", "True", "yes" and a missing key all leave it ticked. The last row
// is written as a whole line, testing a lower-case key with spaces around "=".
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
    // A row that already holds "=" is written as it stands; any other value except "<absent>" is
    // written as PDFOut=value.
    if (stored.contains('='))
        keys << stored;
    else if (stored != "<absent>")
        keys << "PDFOut=" + stored;
    WriteFile(cwd.file(cIniName), MainSection(keys));
    FakeDesktop desk;
    Window w(desk);
    QCOMPARE(w.pdfBox()->isChecked(), ticked);
    // Ticked, the PDF takes the input's base name (shinsei.zip gives shinsei.pdf); unticked, it is
    // named after the executable, Orvane.pdf, in the input's folder.
    QCOMPARE(w.frm.PFileName(), ticked ? QString("/data/ham/shinsei.pdf") : QString("/data/ham/Orvane.pdf"));
}

void MainWindowTest::pdfBoxFollowsTheCore() {
    TempCwd cwd;
    FakeDesktop desk;
    Window w(desk);
    w.frm.SetDFileName("/work/shinsei.zip");
    QCOMPARE(w.frm.PFileName(), QString("/work/shinsei.pdf"));
    // The box starts ticked, so the click unticks it, and the PDF name changes at once while the
    // input name stays as it was.
    w.pdfBox()->click();
    QCOMPARE(w.frm.PFileName(), QString("/work/Orvane.pdf"));
    QCOMPARE(w.frm.DFileName(), QString("/work/shinsei.zip"));
}

void MainWindowTest::versionLine() {
    TempCwd cwd;
    FakeDesktop desk;
    Window w(desk);
    // The fake desktop returns an empty company text, so no parentheses appear. A company name is
    // then added in parentheses straight after the version, with no space between.
    QCOMPARE(w.frm.findChild<QLabel*>("lblAbout")->text(), QString("Ver. 1.2.3"));
    w.frm.SetCompanyName("Radio Club");
    QCOMPARE(w.frm.findChild<QLabel*>("lblAbout")->text(), QString("Ver. 1.2.3(Radio Club)"));
}

// Remembered results belong to the exact file name stored with them. A path that differs only in
// letter case clears the three boxes; typing the stored spelling back brings them back.
void MainWindowTest::choosingTheRememberedFile() {
    TempCwd cwd;
    WriteFile(cwd.file(cIniName), MainSection({"filename=/data/ham/Shinsei.zip", "application=再免許申請",
                                               "license=関東第1234号", "callsign=JA1ZZZ"}));
    FakeDesktop desk;
    Window w(desk);
    // At start the remembered file brings its results with it.
    QCOMPARE(w.results(), QString("再免許申請|関東第1234号|JA1ZZZ"));
    QVERIFY(w.action("actShowModel")->isEnabled());
    // The title adds only the file's name after " - ", not its folder.
    QCOMPARE(w.frm.windowTitle(), QString("Orvane - Shinsei.zip"));

    w.frm.SetDFileName("/data/ham/shinsei.zip");  // same path, other letter case
    QCOMPARE(w.results(), QString("||"));
    QCOMPARE(w.frm.DLicense(), QString("関東第1234号"));  // the licence itself stays
    // Stays enabled although the visible results were cleared.
    QVERIFY(w.action("actShowModel")->isEnabled());

    w.edit("edtFileName")->setText("/data/ham/Shinsei.zip");  // typed back exactly
    QCOMPARE(w.results(), QString("再免許申請|関東第1234号|JA1ZZZ"));
}

void MainWindowTest::emptyingTheFileBox() {
    for (bool ticked : {true, false}) {
        TempCwd cwd;
        WriteFile(cwd.file(cIniName),
                  MainSection({"filename=/d/a.zip", "license=L1", QString("PDFOut=%1").arg(ticked)}));
        FakeDesktop desk;
        Window w(desk);
        QVERIFY(w.action("actBrowse")->isEnabled());
        w.edit("edtFileName")->clear();
        QCOMPARE(w.frm.DFileName(), QString());
        QCOMPARE(w.frm.windowTitle(), QString("Orvane"));
        QVERIFY(!w.action("actBrowse")->isEnabled());
        // With an empty file box, ticked gives ".pdf" as at a first start, while unticked gives
        // "Orvane.pdf" with no folder.
        QCOMPARE(w.frm.PFileName(), ticked ? QString(".pdf") : QString("Orvane.pdf"));
        QVERIFY(w.action("actShowModel")->isEnabled());
        QCOMPARE(w.results(), QString("||"));
    }
}

// The file mixes an upper-case [MAIN], spaces around "=", lower-case keys, a comment line and a
// second section.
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
    // The [Args] section appears only after the window has read the file, so it can survive the
    // close only if the file is read again when the window writes it.
    converter.append("[Args]\r\ninfilename = x\r\n\r\n");
    WriteFile(cwd.file(cIniName), converter);
    w.action("actExit")->trigger();
    // In the expected text, existing keys keep their place with "=" written tight; top becomes 30
    // and pdfout becomes PDFOut=0; the new left and filename keys go at the end of the section;
    // the comment line is gone; and [Args] is kept.
    QCOMPARE(
        QString::fromUtf8(ReadFile(cwd.file(cIniName))),
        QString::fromUtf8(IniBytes({"[MAIN]", "top=30", "PDFOut=0", "license=L9", "left=40", "filename=/data/b c.zip",
                                    "", "[TETUZUKI]", "D052=再免許", "", "[Args]", "infilename=x", ""})));
}

// A Wayland desktop never tells a window where it is: the remembered position stays as it was.
void MainWindowTest::closeWithoutAPosition() {
    TempCwd cwd;
    WriteFile(cwd.file(cIniName), MainSection({"top=12", "left=34"}));
    FakeDesktop desk;
    // OuterPosition now returns nothing, so the window cannot learn where it was moved to.
    desk.tellsPosition = false;
    Window w(desk);
    w.frm.move(200, 300);
    w.frm.close();
    QByteArray file = ReadFile(cwd.file(cIniName));
    // The stored top 12 and left 34 must stay in place and in their order; on failure the file's
    // bytes are printed.
    QVERIFY2(file.contains("top=12\r\nleft=34\r\n"), file.constData());
}

// Viewers of the previous PDF close at Browse; the current PDF's at close.
void MainWindowTest::sweepAtBrowseAndClose() {
    TempCwd cwd;
    FakeDesktop desk;
    MessageCapture messages;
    // Window 2 carries the launcher's own title for a.pdf, and neither sweep closes it; only
    // windows titled as a viewer of a.pdf or b.pdf are closed.
    desk.windows = {{1, "a.pdf - Viewer"}, {2, "Orvane - a.pdf"}, {5, "b.pdf - Viewer"}};
    Window w(desk);
    w.frm.SetDFileName("/data/a.zip");
    w.frm.SetDFileName("/data/b.zip");
    w.action("actBrowse")->trigger();
    // After a.zip then b.zip, Browse closes the viewer of the earlier a.pdf, id 1, and leaves
    // b.pdf's viewer open.
    QCOMPARE(desk.closed, (std::vector<platform::WindowId>{1}));
    desk.closed.clear();
    w.frm.close();
    QCOMPARE(desk.closed, (std::vector<platform::WindowId>{5}));
}

void MainWindowTest::confirmBox() {
    TempCwd cwd;
    FakeDesktop desk;
    MessageCapture messages;
    Window w(desk);
    w.frm.SetDFileName(cwd.file("missing.zip"));
    w.action("actBrowse")->trigger();
    // Browse on an input that does not exist shows exactly one Confirm box; the capture answers it
    // with true.
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(messages.shown[0].kind, MessageKind::Confirm);
    QCOMPARE(messages.shown[0].title, QString("確認"));
    QCOMPARE(messages.shown[0].text, QString("ファイルが見つかりません"));
}

void MainWindowTest::focusReturnsAfterConversion() {
    TempCwd cwd;
    // The script sleeps 0.2 s before it writes its results, so the window must still be waiting on
    // the converter for those moments.
    InstallScript(cwd.file("Tessvik"), "sleep 0.2\n" + kConverter);
    WriteFile(cwd.file("a.zip"), "PK");
    FakeDesktop desk;
    MessageCapture messages;
    Window w(desk);
    // The window is shown because focus can only be set and checked on a visible window.
    w.frm.show();
    auto* refer = w.frm.findChild<QPushButton*>("btnFind");
    refer->setFocus();
    QCOMPARE(w.frm.focusWidget(), refer);
    w.frm.ReferFile(cwd.file("a.zip"));
    QVERIFY(messages.shown.isEmpty());
    QCOMPARE(w.frm.focusWidget(), refer);  // not the read-only Application box
    w.edit("edtFileName")->setFocus();
    w.frm.ReferFile(cwd.file("a.zip"));
    QCOMPARE(w.frm.focusWidget(), w.edit("edtFileName"));
}

// X11 (through XWayland on a Wayland desktop) whenever there is an X display, unless the user chose.
void MainWindowTest::preferredPlatform() {
    struct Case {
        QStringList arguments;
        QString qpa, display, expected;
    };
    // Each case gives the arguments, the platform the user set, the X display and the expected
    // result; an empty result leaves the choice to Qt. The last case checks that "--" ends the
    // options, so the "-platform" after it is not read as one.
    const QList<Case> cases = {
        {{"Orvane"}, "", ":0", "xcb;wayland"},
        {{"Orvane", "a.zip"}, "", ":1", "xcb;wayland"},
        {{"Orvane"}, "", "", ""},           // pure Wayland: Qt's own choice
        {{"Orvane"}, "wayland", ":0", ""},  // the user chose
        {{"Orvane", "-platform", "wayland"}, "", ":0", ""},
        {{"Orvane", "--platform=offscreen"}, "", ":0", ""},
        {{"Orvane", "--", "-platform"}, "", ":0", "xcb;wayland"},  // a file of that name
    };
    // A failing case stops the loop and reports only the two values, not which case failed.
    for (const Case& c : cases) QCOMPARE(PreferredPlatform(c.arguments, c.qpa, c.display), c.expected);
}

void MainWindowTest::dropOfAnApplication() {
    for (const char* target : {"edtFileName", "frmMain"}) {
        TempCwd cwd;
        InstallScript(cwd.file("Tessvik"), kConverter);
        QDir().mkpath(cwd.file("in"));
        // The input sits in a subfolder and has a space and non-ASCII letters in its name, so the
        // path must reach the converter as a single argument.
        QString input = cwd.file("in/申請 1.zip");
        WriteFile(input, "PK");
        FakeDesktop desk;
        MessageCapture messages;
        Window w(desk);
        w.frm.SetDFileName("/old/path.zip");
        QWidget* widget = QString(target) == "frmMain" ? static_cast<QWidget*>(&w.frm) : w.edit(target);
        // The events do not take ownership of the mime data, so the unique_ptr frees it after both
        // events.
        std::unique_ptr<QMimeData> data(FileUrls({input}));
        // The enter event has to be accepted first; a refused enter means a real drag never
        // delivers the drop.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(widget, &enter);
        QVERIFY2(enter.isAccepted(), target);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &drop);
        QVERIFY2(drop.isAccepted(), target);
        QCOMPARE(w.edit("edtFileName")->text(), input);  // replaced, not joined to the old text
        QCOMPARE(w.frm.DFileName(), input);
        // Polled, because the conversion may finish after the drop returns; the converter is given
        // the input, -o, the PDF beside it with the same base name, and -b.
        QTRY_COMPARE(RecordedArguments(cwd), (QStringList{input, "-o", cwd.file("in/申請 1.pdf"), "-b"}));
        QTRY_COMPARE(w.frm.DLicense(), QString("L7"));  // converted as Refer does
        QVERIFY(messages.shown.isEmpty());
    }
}

void MainWindowTest::dropOfSomethingElse_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("plain text") << "text";
    QTest::newRow("a PDF") << "pdf";
    QTest::newRow("two applications") << "two";
    QTest::newRow("a web address") << "web";
    QTest::newRow("a folder named .zip") << "folder";
}

// Each kind must be refused by both the file box and the form, at enter and at drop, without
// changing the file name, starting the converter (no args.txt) or showing a message.
void MainWindowTest::dropOfSomethingElse() {
    QFETCH(QString, kind);
    TempCwd cwd;
    InstallScript(cwd.file("Tessvik"), kConverter);
    WriteFile(cwd.file("a.zip"), "PK");
    WriteFile(cwd.file("b.xml"), "<x/>");
    WriteFile(cwd.file("c.pdf"), "%PDF");
    // A folder named d.zip ends in .zip but is not a file.
    QDir().mkpath(cwd.file("d.zip"));
    std::unique_ptr<QMimeData> data;
    if (kind == "text") {
        data = std::make_unique<QMimeData>();
        data->setText(cwd.file("a.zip"));
    } else if (kind == "pdf") {
        data.reset(FileUrls({cwd.file("c.pdf")}));
    } else if (kind == "two") {
        // Two URLs are refused even though one of them is a zip.
        data.reset(FileUrls({cwd.file("a.zip"), cwd.file("b.xml")}));
    } else if (kind == "web") {
        data.reset(FileUrls({"https://example.invalid/a.zip"}));
    } else {
        data.reset(FileUrls({cwd.file("d.zip")}));
    }
    FakeDesktop desk;
    MessageCapture messages;
    Window w(desk);
    w.frm.SetDFileName("/old/path.zip");
    for (QWidget* widget : {static_cast<QWidget*>(w.edit("edtFileName")), static_cast<QWidget*>(&w.frm)}) {
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &enter);
        QVERIFY(!enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &drop);
        QVERIFY(!drop.isAccepted());
    }
    // Lets any queued work run first, so the checks below would see a late conversion or change.
    QCoreApplication::processEvents();
    QCOMPARE(w.edit("edtFileName")->text(), QString("/old/path.zip"));
    QCOMPARE(w.frm.DFileName(), QString("/old/path.zip"));
    QVERIFY(!QFile::exists(cwd.file("args.txt")));
    QVERIFY(messages.shown.isEmpty());
}

void MainWindowTest::enterInTheFileBoxRefers() {
    TempCwd cwd;
    InstallScript(cwd.file("Tessvik"), kConverter);
    WriteFile(cwd.file("typed.zip"), "PK");
    FakeDesktop desk;
    MessageCapture messages;
    Window w(desk);
    w.frm.show();
    QLineEdit* box = w.edit("edtFileName");
    box->setFocus();
    // keyClicks types the whole path into the box, which can only take the keys while it has
    // focus.
    QTest::keyClicks(box, cwd.file("typed.zip"));
    QString folder, proposed, title;
    // The dialog callback is scheduled before the key press, since the checks right after the
    // press expect the dialog to have been shown and closed by then.
    WhenShown<QFileDialog>([&](QFileDialog* dlg) {
        folder = dlg->directory().absolutePath();
        proposed = dlg->selectedFiles().value(0);
        title = dlg->windowTitle();
        QMetaObject::invokeMethod(dlg, "accept");  // Open with the proposed file
    });
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(title, QString("Select file"));
    // The dialog opens in the typed file's folder with that file already selected, and accepting
    // it makes Refer run the converter on it.
    QCOMPARE(folder, cwd.path());  // the dialog starts at the typed file
    QCOMPARE(proposed, cwd.file("typed.zip"));
    QCOMPARE(RecordedArguments(cwd).value(0), cwd.file("typed.zip"));  // and Refer converts it
    QVERIFY(messages.shown.isEmpty());
}

void MainWindowTest::firstDialogFolder() {
    TempCwd cwd;
    // HOME and XDG_CONFIG_HOME are saved and pointed into the temporary folder, so DocumentsFolder
    // looks only there; both are restored at the end.
    QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", cwd.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", cwd.file("config").toUtf8());
    QDir().mkpath(cwd.file("bin"));
    FakeDesktop desk;
    QVERIFY(desk.IsWritableFolder(U(cwd.file("bin"))));
    QVERIFY(!desk.IsWritableFolder("/nonexistent/lib/tessvik"));
    // With no Documents folder the home folder is used; once Documents exists, it is used instead.
    QCOMPARE(Q(desk.DocumentsFolder()), cwd.path());  // no Documents: home
    QDir().mkpath(cwd.file("Documents"));
    QCOMPARE(Q(desk.DocumentsFolder()), cwd.file("Documents"));
    // The first Refer dialog, with no file chosen yet, opens there.
    desk.exePath = "/nonexistent/lib/tessvik/Orvane";
    Window w(desk);
    QString folder;
    WhenShown<QFileDialog>([&](QFileDialog* dlg) {
        folder = dlg->directory().absolutePath();
        dlg->reject();
    });
    // Called directly; the dialog callback reads its folder and rejects it, so nothing is
    // converted.
    w.frm.actReferExecute();
    QCOMPARE(folder, cwd.file("Documents"));
    qputenv("HOME", oldHome);
    if (oldConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
}

void MainWindowTest::readableColours() {
    auto textOf = [](QWidget* wdg) { return wdg->palette().color(QPalette::WindowText); };
    auto background = [](QWidget* wdg) { return wdg->window()->palette().color(QPalette::Window); };
    TempCwd cwd;
    FakeDesktop desk;
    {
        // The scope ends this window before the palette changes, so the second window is built
        // under the dark palette.
        Window w(desk);  // the default light palette: the colours as designed
        QCOMPARE(textOf(w.frm.findChild<QLabel*>("edtFileNameLabel")), QColor(0, 0, 255));
        QCOMPARE(textOf(w.frm.findChild<QLabel*>("lblAbout")), QColor(0x80, 0, 0));
    }
    // The palette is process-wide, so the light one is kept to restore it for the tests that
    // follow.
    QPalette light = QApplication::palette();
    QPalette dark = light;
    dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
    QApplication::setPalette(dark);
    {
        Window w(desk);
        w.frm.show();  // as on a desktop
        for (const char* name :
             {"edtFileNameLabel", "edtApplicationLabel", "edtLicenseLabel", "edtCallsignLabel", "lblAbout"}) {
            QWidget* label = w.frm.findChild<QLabel*>(name);
            // Every label must reach at least 4.5 : 1 contrast against its window's background
            // colour.
            QVERIFY2(ContrastRatio(textOf(label), background(label)) >= 4.5, name);
        }
        QColor blue = textOf(w.frm.findChild<QLabel*>("edtLicenseLabel"));
        // The licence label's blue must still be the strongest channel, and the about label's red
        // likewise, so the adjusted colours keep their hues.
        QVERIFY(blue.blue() > blue.red() && blue.blue() > blue.green());  // still blue
        QColor maroon = textOf(w.frm.findChild<QLabel*>("lblAbout"));
        QVERIFY(maroon.red() > maroon.green() && maroon.red() > maroon.blue());
        // Switching back while the window is open brings the designed colours back.
        QApplication::setPalette(light);
        QCOMPARE(textOf(w.frm.findChild<QLabel*>("edtFileNameLabel")), QColor(0, 0, 255));
    }
    QApplication::setPalette(light);
    // Checks ContrastRatio itself on the extreme pair, whose ratio is 21.
    QVERIFY(ContrastRatio(Qt::black, Qt::white) > 20.9);
}

// Each Alt+letter reaches its control from wherever the focus is: Alt+F the file box, Alt+R, Alt+S
// and Alt+B press their buttons. The remembered file brings its licence, so that every control
// takes the focus.
void MainWindowTest::mnemonicsReachTheirControls() {
    TempCwd cwd;
    InstallScript(cwd.file("Tessvik"), kConverter);
    WriteFile(cwd.file("a.zip"), "PK");
    // The remembered file with a licence enables every control, so each one can take the focus.
    WriteFile(cwd.file(cIniName), MainSection({"filename=" + cwd.file("a.zip"), "license=L1"}));
    FakeDesktop desk;
    MessageCapture messages;
    Window w(desk);
    w.frm.show();
    // Key shortcuts reach only the active window, so the test waits for activation before pressing
    // keys.
    QVERIFY(QTest::qWaitForWindowActive(&w.frm));
    QLineEdit* fileBox = w.edit("edtFileName");
    for (const char* name :
         {"edtFileName", "cbxPDF", "btnFind", "btnBrowse", "btnModel", "edtApplication", "edtLicense", "edtCallsign"}) {
        QWidget* from = w.frm.findChild<QWidget*>(name);
        from->setFocus();
        QCOMPARE(w.frm.focusWidget(), from);
        // Alt+F is sent from each control in turn and must always land the focus on the file box.
        QTest::keyClick(from, Qt::Key_F, Qt::AltModifier);
        QVERIFY2(w.frm.focusWidget() == fileBox, name);
    }
    // The dialog callbacks set these flags, and the checks poll them.
    bool referDialog = false, modelDialog = false;
    WhenShown<QFileDialog>([&](QFileDialog* dlg) {
        referDialog = true;
        dlg->reject();
    });
    QTest::keyClick(fileBox, Qt::Key_R, Qt::AltModifier);
    QTRY_VERIFY(referDialog);  // a button pressed by its mnemonic clicks a moment later
    w.frm.activateWindow();    // the offscreen desktop gives it back to no window by itself
    QVERIFY(QTest::qWaitForWindowActive(&w.frm));
    WhenShown<TfrmModel>([&](TfrmModel* dlg) {
        modelDialog = true;
        dlg->reject();
    });
    // Sent to whichever control holds the focus once the Refer dialog is closed.
    QTest::keyClick(w.frm.focusWidget(), Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(modelDialog);
    w.frm.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.frm));
    QTest::keyClick(w.frm.focusWidget(), Qt::Key_B, Qt::AltModifier);
    // Alt+B ends with the desktop asked to open the PDF beside the input, a.pdf, with no message
    // shown.
    QTRY_COMPARE(desk.opened, QStringList{cwd.file("a.pdf")});
    QVERIFY(messages.shown.isEmpty());
}

// Creates the application and runs the test slots in the order they are declared.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
