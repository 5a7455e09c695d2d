// The model-table dialog: editing in the grid, the navigator, Ok and Cancel, and the saves that
// fail. Loading and saving the section are the core's and tested there.
#include <sys/resource.h>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <functional>

#include "launcher_support.h"
#include "model_grid.h"
#include "uMain.h"
#include "uModel.h"

using launcher::ModelRow;
using launcher::ModelTable;
using Nav = launcher::NavButton;

namespace {

const QString kLicense = QStringLiteral("関東第12345号");

// Renders rows as "unit:model:comment" joined by " | ", with "-" for a row that has no unit
// number. For example, rows {1, A, c1} and {2, B, empty} give "1:A:c1 | 2:B:", the form the tests
// compare against.
QString Describe(const std::vector<ModelRow>& rows) {
    QStringList out;
    for (const ModelRow& r : rows)
        out << (r.unitNo ? QString::number(*r.unitNo) : QString("-")) + ":" + Q(r.model) + ":" + Q(r.comment);
    return out.join(" | ");
}

// A settings file with the licence's section between two others, as a launcher start leaves it.
QByteArray SettingsWithSection(const QStringList& sectionLines) {
    // The licence section sits between main and TETUZUKI, so a save must rewrite it in place and
    // keep the sections around it.
    QStringList lines{"[main]", "filename=/data/a.zip", "license=" + kLicense, ""};
    lines << "[" + kLicense + "]" << sectionLines << ""
          << "[TETUZUKI]"
          << "D051=開設"
          << "";
    return IniBytes(lines);
}

// The grid's in-cell editor is a QLineEdit child of the viewport. Hidden editors left from earlier
// edits are skipped, and nullptr means no cell is being edited.
QLineEdit* OpenEditor(TfrmModel* dlg) {
    for (QLineEdit* e : dlg->Grid()->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible()) return e;
    return nullptr;
}

}  // namespace

class ModelTableTest : public QObject {
    Q_OBJECT
private slots:
    void okStoresTheDialogsEdits();
    void cancelLeavesTheFileUntouched();
    void failedSaveKeepsTheDialogAndItsEdits();
    void pendingEditOutOfRangeKeepsTheFileUntouched();
    void deleteAsksFirst();
    void navigatorCancelRestoresTheRow();
    void insertKeyAddsARowToAnEmptyTable();
    void columnsHoldThirtyTwoJapaneseCharacters();
    void unreadableKeyOpensNoDialog();
};

void ModelTableTest::okStoresTheDialogsEdits() {
    // Each test runs in its own temporary working directory, so the settings file written here is
    // the one the form reads when it is constructed and writes when the dialog saves.
    TempCwd cwd;
    WriteFile(cwd.file(cIniName), SettingsWithSection({"unit2=B", "unit1=A", "comment1=c1"}));
    FakeDesktop desk;
    MessageCapture messages;
    TfrmMain frm(desk, TestLanguage());
    QCOMPARE(frm.DLicense(), kLicense);
    // The callback is registered first because actShowModelExecute only returns once the dialog
    // closes, which the callback brings about with accept or reject.
    WhenShown<TfrmModel>([](TfrmModel* dlg) {
        // The file lists unit2 before unit1, yet row 0 is unit 1, so the dialog orders rows by
        // unit number.
        QCOMPARE(dlg->Grid()->currentIndex().row(), 0);  // the lowest number first
        dlg->Navigate(Nav::Insert);
        QLineEdit* editor = OpenEditor(dlg);
        QVERIFY(editor);
        QCOMPARE(editor->maxLength(), 32767);  // unit numbers are checked, not cut
        editor->setText("3");
        dlg->Navigate(Nav::Post);
        // Rows 0 and 1 hold units 1 and 2, so row 2 is the unit 3 just posted.
        QModelIndex model = dlg->Grid()->model()->index(2, ModelTable::ColModel);
        dlg->Grid()->setCurrentIndex(model);
        dlg->Navigate(Nav::Edit);
        editor = OpenEditor(dlg);
        QVERIFY(editor);
        QCOMPARE(editor->maxLength(), 32);
        editor->setText("CI-705");
        dlg->accept();  // stores the open edit first
    });
    frm.actShowModelExecute();
    QVERIFY(messages.shown.isEmpty());
    QByteArray file = ReadFile(cwd.file(cIniName));
    // Expected result: the rows are written in unit order, an empty comment gets no line (unit2
    // has no comment2), and the open edit reached the file. `mid(3)` drops IniBytes' first three
    // bytes, so only the section's lines must end the file.
    QVERIFY(file.endsWith(
        IniBytes({"[" + kLicense + "]", "unit1=A", "comment1=c1", "unit2=B", "unit3=CI-705", ""}).mid(3)));
    QVERIFY(file.contains("[TETUZUKI]"));
}

void ModelTableTest::cancelLeavesTheFileUntouched() {
    TempCwd cwd;
    // comment5 has no matching unit5. A rewrite would have to reproduce this exact text, so equal
    // bytes show no save ran.
    QByteArray before = SettingsWithSection({"unit1=A", "comment5=lost"});
    WriteFile(cwd.file(cIniName), before);
    FakeDesktop desk;
    TfrmMain frm(desk, TestLanguage());
    WhenShown<TfrmModel>([](TfrmModel* dlg) {
        dlg->Navigate(Nav::Insert);
        OpenEditor(dlg)->setText("8");
        dlg->Navigate(Nav::Post);
        dlg->reject();
    });
    frm.actShowModelExecute();
    QCOMPARE(ReadFile(cwd.file(cIniName)), before);
    QCOMPARE(frm.Models()->rowCount(), 2);  // the change lived in memory only
}

// Files may not grow past a few bytes while the save runs: the write fails as on a full disk, for
// any user (a read-only folder would not stop root).
class FileSizeLimit {
public:
    // The soft limit drops to `bytes` while the hard limit stays as it was, so the destructor can
    // raise it again. With SIGXFSZ ignored, POSIX makes a write past the limit fail with EFBIG
    // instead of killing the process.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the test
        rlimit limit{bytes, old_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit is lifted before the handler returns, so no oversized write can raise SIGXFSZ
    // under the default action.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    // These hold the limit and handler in force before construction, and are restored on
    // destruction.
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

void ModelTableTest::failedSaveKeepsTheDialogAndItsEdits() {
    TempCwd cwd;
    QByteArray before = SettingsWithSection({"unit1=A"});
    WriteFile(cwd.file(cIniName), before);
    FakeDesktop desk;
    MessageCapture messages;
    TfrmMain frm(desk, TestLanguage());
    bool stayedOpen = false, editsKept = false;
    QByteArray duringFailure;
    WhenShown<TfrmModel>([&](TfrmModel* dlg) {
        dlg->Navigate(Nav::Insert);
        OpenEditor(dlg)->setText("2");
        dlg->Navigate(Nav::Post);
        {
            // The inner scope ends the limit right after accept, so the reads below and the later
            // reject work normally. Eight bytes is shorter than the settings file, so the save
            // cannot finish.
            FileSizeLimit full(8);
            dlg->accept();
        }
        // "Stayed open" means the dialog is still visible and has not been accepted.
        stayedOpen = dlg->isVisible() && dlg->result() != QDialog::Accepted;
        // "2::" is the posted unit 2 with an empty model and comment, still held by the form's
        // table after the failure.
        editsKept = Describe(frm.Models()->Table().Rows()) == "1:A: | 2::";
        duringFailure = ReadFile(cwd.file(cIniName));
        dlg->reject();  // Cancel then discards
    });
    frm.actShowModelExecute();
    QVERIFY(stayedOpen);
    QVERIFY(editsKept);
    QCOMPARE(duringFailure, before);
    QCOMPARE(ReadFile(cwd.file(cIniName)), before);
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(messages.shown[0].kind, MessageKind::Error);
    QString text = messages.shown[0].text;
    QVERIFY2(text.contains("could not be saved") && text.contains("still in the table"), qPrintable(text));
    QVERIFY2(text.contains("The disk is full") && text.contains(cwd.file(cIniName)), qPrintable(text));
    // Only the lock file may sit beside the settings file. Any other leftover would be a partial
    // write.
    QStringList left = QDir(cwd.path()).entryList(QDir::Files | QDir::Hidden);
    left.removeAll(".Tessvik.ini.lock");
    QCOMPARE(left, QStringList{cIniName});  // no half-written temporary file stays behind

    // With room again, Ok saves.
    WhenShown<TfrmModel>([&](TfrmModel* dlg) {
        // The same insert works again because the earlier reject discarded unit 2. The saved file
        // then shows an empty model written as "unit2=" with no comment line.
        dlg->Navigate(Nav::Insert);
        OpenEditor(dlg)->setText("2");
        dlg->Navigate(Nav::Post);
        dlg->accept();
    });
    frm.actShowModelExecute();
    QVERIFY(ReadFile(cwd.file(cIniName)).contains("unit1=A\r\nunit2=\r\n"));
}

void ModelTableTest::pendingEditOutOfRangeKeepsTheFileUntouched() {
    TempCwd cwd;
    QByteArray before = SettingsWithSection({"unit1=A"});
    WriteFile(cwd.file(cIniName), before);
    FakeDesktop desk;
    MessageCapture messages;
    TfrmMain frm(desk, TestLanguage());
    bool stayedOpen = false;
    WhenShown<TfrmModel>([&](TfrmModel* dlg) {
        // Edit opens the current cell of row 0. 70000 exceeds the 0–65535 range named in the
        // message, so accept refuses to close and nothing is saved.
        dlg->Navigate(Nav::Edit);
        OpenEditor(dlg)->setText("70000");
        dlg->accept();
        stayedOpen = dlg->isVisible() && dlg->result() != QDialog::Accepted;
        dlg->reject();
    });
    frm.actShowModelExecute();
    QVERIFY(stayedOpen);
    QCOMPARE(messages.Texts(),
             QStringList{"70000 は項目 'UnitNo' に適した値ではありません。0 から 65535 の範囲が許されます."});
    QCOMPARE(messages.shown.value(0).kind, MessageKind::Error);
    QCOMPARE(ReadFile(cwd.file(cIniName)), before);
}

void ModelTableTest::deleteAsksFirst() {
    // `MessageCapture(answer)` supplies the reply to the confirmation question. Delete acts on row
    // 0, unit 1: with "no" it stays, with "yes" accept saves the file without it, and unit 2
    // survives either way.
    for (bool answer : {false, true}) {
        TempCwd cwd;
        WriteFile(cwd.file(cIniName), SettingsWithSection({"unit1=A", "unit2=B"}));
        FakeDesktop desk;
        MessageCapture messages(answer);
        TfrmMain frm(desk, TestLanguage());
        WhenShown<TfrmModel>([](TfrmModel* dlg) {
            dlg->Navigate(Nav::Delete);
            dlg->accept();
        });
        frm.actShowModelExecute();
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].kind, MessageKind::Question);
        QCOMPARE(messages.shown[0].title, QString("確認"));
        QCOMPARE(messages.shown[0].text, QString("レコードを削除しますか？"));
        QByteArray file = ReadFile(cwd.file(cIniName));
        QCOMPARE(file.contains("unit1=A"), !answer);
        QVERIFY(file.contains("unit2=B"));
    }
}

// The Model cell chosen with the mouse, the navigator's Edit, a model typed, the navigator's
// Cancel clicked: the click takes the focus, so the grid stores the cell before Cancel runs, and
// Cancel must still put the row back as it was. With Enter first the cell is stored all the same.
void ModelTableTest::navigatorCancelRestoresTheRow() {
    // Without Enter, the typed model is not yet in the table while editing. With Enter it is, and
    // Cancel must undo it in both cases. After Cancel, Post and Cancel must both be disabled, and
    // accept then saves the unchanged rows.
    for (bool enter : {false, true}) {
        TempCwd cwd;
        QByteArray before = SettingsWithSection({"unit1=A", "comment1=c1", "unit2=B"});
        WriteFile(cwd.file(cIniName), before);
        FakeDesktop desk;
        MessageCapture messages;
        TfrmMain frm(desk, TestLanguage());
        QString whileEditing, afterCancel;
        bool postAndCancelWhileEditing = false, postOrCancelAfter = true;
        WhenShown<TfrmModel>([&](TfrmModel* dlg) {
            QTableView* grid = dlg->Grid();
            // Clicking the cell makes row 1's model column current, which the navigator's Edit
            // then opens.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualRect(grid->model()->index(1, ModelTable::ColModel)).center());
            QTest::mouseClick(dlg->Navigator(Nav::Edit), Qt::LeftButton);
            QLineEdit* editor = OpenEditor(dlg);
            QVERIFY(editor);
            editor->selectAll();
            QTest::keyClicks(editor, "Abandoned");
            if (enter) QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::processEvents();
            whileEditing = Describe(frm.Models()->Table().Rows());
            QPushButton* post = dlg->Navigator(Nav::Post);
            QPushButton* cancel = dlg->Navigator(Nav::Cancel);
            postAndCancelWhileEditing = post->isEnabled() && cancel->isEnabled();
            QTest::mouseClick(cancel, Qt::LeftButton);
            QCoreApplication::processEvents();
            afterCancel = Describe(frm.Models()->Table().Rows()) + " / " +
                          grid->model()->index(1, ModelTable::ColModel).data().toString();
            postOrCancelAfter = post->isEnabled() || cancel->isEnabled();
            dlg->accept();
        });
        frm.actShowModelExecute();
        QVERIFY(messages.shown.isEmpty());
        QCOMPARE(whileEditing, enter ? QString("1:A:c1 | 2:Abandoned:") : QString("1:A:c1 | 2:B:"));
        QVERIFY(postAndCancelWhileEditing);
        QCOMPARE(afterCancel, QString("1:A:c1 | 2:B: / B"));
        QVERIFY(!postOrCancelAfter);
        QVERIFY(ReadFile(cwd.file(cIniName)).contains("unit1=A\r\ncomment1=c1\r\nunit2=B\r\n"));
    }
}

// Insert in the grid of a table without rows adds one, as the navigator's + does; the model typed
// into it is saved with Ok.
void ModelTableTest::insertKeyAddsARowToAnEmptyTable() {
    TempCwd cwd;
    WriteFile(cwd.file(cIniName), SettingsWithSection({}));
    FakeDesktop desk;
    MessageCapture messages;
    TfrmMain frm(desk, TestLanguage());
    int rowsAfterInsert = -1;
    WhenShown<TfrmModel>([&](TfrmModel* dlg) {
        QTableView* grid = dlg->Grid();
        QCOMPARE(grid->model()->rowCount(), 0);
        // With no rows, the Insert key adds the first row and opens its unit-number editor.
        QTest::keyClick(grid, Qt::Key_Insert);
        rowsAfterInsert = grid->model()->rowCount();
        QLineEdit* editor = OpenEditor(dlg);
        QVERIFY(editor);
        QTest::keyClicks(editor, "1");
        // Tab stores the unit number and moves the editor to the model column, the next visible
        // editor.
        QTest::keyClick(editor, Qt::Key_Tab);
        QCoreApplication::processEvents();
        editor = OpenEditor(dlg);
        QVERIFY(editor);
        QTest::keyClicks(editor, "TX-1");
        QTest::keyClick(editor, Qt::Key_Return);
        dlg->accept();
    });
    frm.actShowModelExecute();
    QVERIFY(messages.shown.isEmpty());
    QCOMPARE(rowsAfterInsert, 1);
    // The model must appear directly after the section header, as unit1.
    QVERIFY(ReadFile(cwd.file(cIniName)).contains("[" + kLicense.toUtf8() + "]\r\nunit1=TX-1\r\n"));
}

// A model or comment of 32 Japanese characters shows whole, not cut off with "…": the columns are
// as wide as that, and the grid scrolls sideways within the dialog as it opens.
void ModelTableTest::columnsHoldThirtyTwoJapaneseCharacters() {
    TempCwd cwd;
    // Ten times three characters plus two makes 32, the longest model or comment the editor allows
    // (maxLength 32 in the first test).
    const QString longest = QString("無線機").repeated(10) + "型式";  // 32 characters
    WriteFile(cwd.file(cIniName), SettingsWithSection({"unit1=" + longest, "comment1=" + longest}));
    FakeDesktop desk;
    MessageCapture messages;
    TfrmMain frm(desk, TestLanguage());
    int needed = 0, model = 0, comment = 0, dialogWidth = 0;
    bool scrolls = false;
    WhenShown<TfrmModel>([&](TfrmModel* dlg) {
        QTableView* grid = dlg->Grid();
        // What the cells' delegate needs to draw the text whole, its margins included.
        QStyleOptionViewItem option;
        // `initFrom` gives the option the grid's font and style, so the delegate's size hint
        // matches what the grid draws.
        option.initFrom(grid);
        for (int c : {ModelTable::ColModel, ModelTable::ColComment})
            needed = std::max(needed, grid->itemDelegate()->sizeHint(option, grid->model()->index(0, c)).width());
        model = grid->columnWidth(ModelTable::ColModel);
        comment = grid->columnWidth(ModelTable::ColComment);
        dialogWidth = dlg->width();
        scrolls = grid->horizontalScrollBar()->maximum() > 0;
        dlg->reject();
    });
    frm.actShowModelExecute();
    // The bound `needed > 32 * 8` makes sure the text is truly wide, so the check cannot pass on a
    // trivially small hint.
    QVERIFY2(model >= needed && comment >= needed && needed > 32 * 8,
             qPrintable(QString("%1 %2 %3").arg(model).arg(comment).arg(needed)));
    // The columns fit the text without widening the dialog, which keeps its designed width. A
    // horizontal scroll maximum above zero shows the columns overflow the viewport.
    QCOMPARE(dialogWidth, 471);  // the design's size at opening
    QVERIFY(scrolls);
}

void ModelTableTest::unreadableKeyOpensNoDialog() {
    TempCwd cwd;
    // "units" starts with "unit" but what follows, "s", is no number. Loading therefore reports it
    // and the dialog is never shown.
    QByteArray before = SettingsWithSection({"unit1=A", "units=B"});
    WriteFile(cwd.file(cIniName), before);
    FakeDesktop desk;
    MessageCapture messages;
    TfrmMain frm(desk, TestLanguage());
    bool opened = false;
    // Every 5 ms the probe looks for a modal widget and closes it, so a wrongly opened dialog is
    // recorded instead of blocking the test forever.
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (QApplication::activeModalWidget()) {
            opened = true;
            QApplication::activeModalWidget()->close();
        }
    });
    probe.start(5);
    frm.actShowModelExecute();
    QCoreApplication::processEvents();
    QVERIFY(!opened);
    // Exactly one message is shown, and it names the text that failed to read as an integer.
    QCOMPARE(messages.Texts(), QStringList{"'s' は整数ではありません."});
    QCOMPARE(messages.shown[0].title, QString("Orvane"));
    QCOMPARE(ReadFile(cwd.file(cIniName)), before);
}

// A full QApplication is needed here because the dialogs are real widgets, clicked and keyed by
// QTest.
QTEST_MAIN(ModelTableTest)
#include "modeltable_test.moc"
