// The window in the user's language. CTest runs this twice: under LANG=ja_JP.UTF-8 the launcher's
// own texts (from the core's table) and Qt's dialogs are Japanese, under LANG=C every caption is
// the English original. Texts that are Japanese by design stay Japanese in both.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGlyphRun>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRawFont>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QTimer>

#include "launcher_support.h"
#include "messages.h"
#include "model_table.h"
#include "reports.h"
#include "uMain.h"
#include "uModel.h"
#include "window_look.h"

namespace {

struct Caption {
    const char* object;
    const char* english;
    const char* japanese;
};
// The main window: object name (a label is found by its box's name + "Label"), both texts.
constexpr Caption kMainCaptions[] = {
    {"edtFileNameLabel", "&File name :", "ファイル(&F):"},
    {"cbxPDF", "Output PDF file", "PDFファイルを出力"},
    {"btnFind", "&Refer", "参照(&R)"},
    {"btnBrowse", "&Browse", "表示(&B)"},
    {"btnModel", "&Show Model", "型式表(&S)"},
    {"edtApplicationLabel", "Application :", "申請:"},
    {"edtLicenseLabel", "License :", "免許番号:"},
    {"edtCallsignLabel", "Callsign :", "呼出符号:"},
    {"actRefer", "&Refer", "参照(&R)"},
    {"actBrowse", "&Browse", "表示(&B)"},
    {"actShowModel", "&Show Model table", "型式表を表示(&S)"},
    {"actExit", "Exit", "終了"},
};

QString TextOf(QObject* o) {
    if (auto* l = qobject_cast<QLabel*>(o)) return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(o)) return b->text();
    if (auto* a = qobject_cast<QAction*>(o)) return a->text();
    return QStringLiteral("<no text>");
}

}  // namespace

class LanguageTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void mainWindow();
    void fileDialog();
    void modelDialog();
    void messages();
    void japaneseInAGothicFaceEverywhere();
    void errorBoxKeepsTheCoresLines();

private:
    bool japanese_ = false;
    QString Expected(const Caption& c) const { return QString::fromUtf8(japanese_ ? c.japanese : c.english); }
};

void LanguageTest::initTestCase() {
    japanese_ = QLocale().language() == QLocale::Japanese;
    qInfo() << "LANG" << qgetenv("LANG") << (japanese_ ? "Japanese" : "English");
    QCOMPARE(TestLanguage(), japanese_ ? launcher::Language::Japanese : launcher::Language::English);
    // Qt's own translations come with qt6-translations-l10n.
    QCOMPARE(InstallQtTranslations(*qApp, TestLanguage()), japanese_);
}

void LanguageTest::mainWindow() {
    TempCwd cwd;
    FakeDesktop desk;
    TfrmMain frm(desk, TestLanguage());
    for (const Caption& c : kMainCaptions) {
        QObject* o = frm.findChild<QObject*>(c.object);
        QVERIFY2(o, c.object);
        QCOMPARE(TextOf(o), Expected(c));
    }
    // Every label still ends left of its box: the Japanese captions fit the fixed window.
    for (QLabel* label : frm.findChildren<QLabel*>())
        if (label->buddy()) QVERIFY2(label->geometry().left() >= 0, qPrintable(label->text()));
}

void LanguageTest::fileDialog() {
    TempCwd cwd;
    FakeDesktop desk;
    TfrmMain frm(desk, TestLanguage());
    QString title, filters;
    QStringList buttons;
    QTimer::singleShot(50, [&] {
        auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dlg);
        title = dlg->windowTitle();
        filters = dlg->nameFilters().join('|');
        for (QAbstractButton* b : dlg->findChild<QDialogButtonBox*>()->buttons()) buttons << b->text();
        dlg->reject();
    });
    frm.actReferExecute();
    QCOMPARE(title, japanese_ ? QString("ファイルの選択") : QString("Select file"));
    QCOMPARE(filters, japanese_ ? QString("申請ファイル(Zip) (*.zip)|申請ファイル(XML) (*.xml)")
                                : QString("shinsei file(Zip) (*.zip)|shinsei file(XML) (*.xml)"));
    // Qt's own buttons follow Debian's Qt translations.
    if (japanese_) {
        QVERIFY2(buttons.join('|').contains("開く"), qPrintable(buttons.join('|')));
        QVERIFY2(buttons.join('|').contains("キャンセル"), qPrintable(buttons.join('|')));
    } else {
        QVERIFY2(buttons.contains("&Open") && buttons.contains("Cancel"), qPrintable(buttons.join('|')));
    }
}

void LanguageTest::modelDialog() {
    TempCwd cwd;
    FakeDesktop desk;
    TfrmMain frm(desk, TestLanguage());
    frm.SetDLicense("L1");
    QString title, ok, cancel, label, headers, firstTip;
    QTimer::singleShot(50, [&] {
        auto* dlg = qobject_cast<TfrmModel*>(QApplication::activeModalWidget());
        QVERIFY(dlg);
        title = dlg->windowTitle();
        ok = dlg->findChild<QPushButton*>("btnOk")->text();
        cancel = dlg->findChild<QPushButton*>("Button1")->text();
        label = dlg->findChild<QLabel*>()->text();
        QStringList h;
        for (int c = 0; c < launcher::ModelTable::ColumnCount; ++c)
            h << dlg->Grid()->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        headers = h.join('|');
        firstTip = dlg->Navigator(launcher::NavButton::First)->toolTip();
        dlg->reject();
    });
    frm.actShowModelExecute();
    QCOMPARE(title, japanese_ ? QString("型式表") : QString("Model Table"));
    QCOMPARE(ok, japanese_ ? QString("OK") : QString("Ok"));
    QCOMPARE(cancel, japanese_ ? QString("キャンセル") : QString("Cancel"));
    QCOMPARE(label, japanese_ ? QString("免許番号:") : QString("License :"));
    QCOMPARE(headers, japanese_ ? QString("番号|型式|コメント") : QString("UnitNo|Model|Comment"));
    QCOMPARE(firstTip, QString("最初のレコード"));  // Japanese in every locale
}

void LanguageTest::messages() {
    std::string error = launcher::NoticeText(
        launcher::ConverterErrorNotice("0005", "The form of input file is different.", TestLanguage()));
    // The converter's own message stays as it wrote it, after its number; the rest follows the
    // locale, and a Japanese reader reads it first, the converter's line last.
    QVERIFY(error.find("The form of input file is different.") != std::string::npos);
    QVERIFY2(error.find(japanese_ ? "\n\nエラー 5: " : "Error 5: ") != std::string::npos, error.c_str());
    QVERIFY2(error.starts_with(japanese_ ? "保存された申請書ではない" : "Error 5: "), error.c_str());
    QCOMPARE(error.find("保存された申請書ではない") != std::string::npos, japanese_);
    // The notices about the converter and the PDF are Japanese by design.
    TempCwd cwd;
    FakeDesktop desk;
    MessageCapture shown;
    TfrmMain frm(desk, TestLanguage());
    frm.SetDFileName(cwd.file("missing.zip"));
    frm.actBrowseExecute();
    QCOMPARE(shown.Texts(), QStringList{"ファイルが見つかりません"});
    QCOMPARE(shown.shown[0].title, QString("確認"));
}

// Japanese is drawn in a Gothic face, in the window and in everything it opens: the message
// boxes, the menu and the file dialog are windows of their own, which take the application's
// face, the window's. The face is IPA P Gothic, which the package recommends.
void LanguageTest::japaneseInAGothicFaceEverywhere() {
    TempCwd cwd;
    FakeDesktop desk;
    TfrmMain frm(desk, TestLanguage());
    const QStringList families = frm.font().families();
    QCOMPARE(families, DesignFont().families());
    QCOMPARE(frm.font().pixelSize(), 11);
    QCOMPARE(QApplication::font().families(), families);
    QCOMPARE(frm.findChild<QMenu*>("PopupMenu1")->font().families(), families);
    QCOMPARE(NoticeBox(&frm, launcher::Notice{launcher::NoticeKind::Confirm, "確認", "ファイルが見つかりません"})
                 ->font()
                 .families(),
             families);
    QCOMPARE(QFileDialog(&frm).font().families(), families);

    QTextLayout layout(QStringLiteral("型式表を保存できませんでした。"), frm.font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    QVERIFY(!runs.isEmpty());
    // Named in the locale's language by fontconfig.
    const QStringList gothic{"IPAPGothic", "IPA Pゴシック"};
    for (const QGlyphRun& run : runs)
        QVERIFY2(gothic.contains(run.rawFont().familyName()), qPrintable(run.rawFont().familyName()));
}

// The error box shows the lines the core broke its text into, and is wide enough that Qt breaks
// none of them again (it would, between any two Japanese characters or in a path).
void LanguageTest::errorBoxKeepsTheCoresLines() {
    TempCwd cwd;
    FakeDesktop desk;
    TfrmMain frm(desk, TestLanguage());
    const std::string pdf = "/home/taro/ドキュメント/無線局の申請書/再免許申請/2024年/shinsei.pdf";
    launcher::Notice notice = launcher::ErrorBoxNotice(
        "Orvane", launcher::ConverterErrorNotice("0004", "Other application use this output file. \"" + pdf + "\"",
                                                 TestLanguage()));
    std::unique_ptr<QMessageBox> box = NoticeBox(&frm, notice);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    auto* label = box->findChild<QLabel*>("qt_msgbox_label");
    QVERIFY(label);
    QStringList wanted;
    for (const std::string& line : launcher::NoticeLines(notice)) wanted << Q(line);
    QCOMPARE(QTextDocumentFragment::fromHtml(label->text()).toPlainText().split(QRegularExpression("[\n\u2028]")),
             wanted);
    QVERIFY(wanted.contains(Q("\"" + pdf + "\".")));  // the path on a line of its own
    QVERIFY2(wanted.first().startsWith(japanese_ ? "PDFを書き込めませんでした" : "Error 4: "),
             qPrintable(wanted.first()));
    for (const QString& line : wanted)
        QVERIFY2(label->fontMetrics().horizontalAdvance(line) <= label->contentsRect().width(), qPrintable(line));
    box->close();
}

QTEST_MAIN(LanguageTest)
#include "language_test.moc"
