// The model table: loading a licence's section, saving it back, and editing it in the dialog.
#include <sys/resource.h>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <functional>

#include "launcher_support.h"
#include "memini.h"
#include "modeltable.h"
#include "uMain.h"
#include "uModel.h"

namespace {

const QString kLicense = QStringLiteral("関東第12345号");

QString Describe(const QList<ModelRow>& rows) {
    QStringList out;
    for (const ModelRow& r : rows)
        out << (r.unitNo ? QString::number(*r.unitNo) : QString("-")) + ":" + r.model + ":" + r.comment;
    return out.join(" | ");
}

// Rows as the grid presents them after loading the section given by its lines.
QString LoadedRows(const QStringList& sectionLines) {
    TMemIniFile ini = ParsedIni(("[" + kLicense + "]\n" + sectionLines.join('\n')).toUtf8());
    ModelTable table;
    for (const ModelRow& row : ReadModelSection(ini, kLicense)) table.Append(row);
    return Describe(table.Rows());
}

// A settings file with the licence's section between two others, as a launcher start leaves it.
QByteArray SettingsWithSection(const QStringList& sectionLines) {
    QStringList lines{"[main]", "filename=/data/a.zip", "license=" + kLicense, ""};
    lines << "[" + kLicense + "]" << sectionLines << ""
          << "[TETUZUKI]"
          << "D051=開設"
          << "";
    return IniBytes(lines);
}

QLineEdit* OpenEditor(TfrmModel* dlg) {
    for (QLineEdit* e : dlg->Grid()->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible()) return e;
    return nullptr;
}

}  // namespace

class ModelTableTest : public QObject {
    Q_OBJECT
private slots:
    void load_data();
    void load();
    void save_data();
    void save();
    void rowsStayInUnitOrderWhileEdited();
    void okStoresTheDialogsEdits();
    void cancelLeavesTheFileUntouched();
    void failedSaveKeepsTheDialogAndItsEdits();
    void pendingEditOutOfRangeKeepsTheFileUntouched();
    void deleteAsksFirst();
    void unreadableKeyOpensNoDialog();
};

void ModelTableTest::load_data() {
    QTest::addColumn<QStringList>("section");
    QTest::addColumn<QString>("rows");   // as the grid shows them; empty when none
    QTest::addColumn<QString>("error");  // the message that stops the load
    QTest::newRow("unit2 before unit1") << QStringList{"unit2=B", "unit1=A", "comment1=c1"} << "1:A:c1 | 2:B:"
                                        << "";
    QTest::newRow("comment5 without unit5") << QStringList{"comment5=lost", "unit3=C"} << "3:C:"
                                            << "";
    QTest::newRow("unit0 loads") << QStringList{"unit0=Z"} << "0:Z:"
                                 << "";
    QTest::newRow("empty model") << QStringList{"unit4="} << "4::"
                                 << "";
    QTest::newRow("leading zero") << QStringList{"unit07=S", "comment07=c"} << "7:S:c"
                                  << "";
    QTest::newRow("comment key in any case") << QStringList{"unit6=M", "commENT6=c6"} << "6:M:c6"
                                             << "";
    QTest::newRow("capitalised keys ignored") << QStringList{"Unit1=X", "Comment1=Y", "other=1"} << ""
                                              << "";
    // The second entry of a key is one the converter refuses; the launcher keeps the first only.
    QTest::newRow("same key twice") << QStringList{"unit2=first", "unit2=second"} << "2:first:"
                                    << "";
    QTest::newRow("same number, other spelling")
        << QStringList{"unit2=first", "unit02=second"} << "2:first: | 2:second:"
        << "";
    QTest::newRow("long texts kept whole") << QStringList{"unit1=" + QString(40, 'M'), "comment1=" + QString(33, 'c')}
                                           << "1:" + QString(40, 'M') + ":" + QString(33, 'c') << "";
    QTest::newRow("no section") << QStringList{} << ""
                                << "";
    QTest::newRow("unit alone") << QStringList{"unit1=A", "unit=B"} << ""
                                << "'' は整数ではありません";
    QTest::newRow("units") << QStringList{"units=B"} << ""
                           << "'s' は整数ではありません";
    QTest::newRow("above 65535") << QStringList{"unit65536=B"} << ""
                                 << "65536 は項目 'UnitNo' に適した値ではありません。0 から 65535 の範囲が許されます";
    QTest::newRow("negative") << QStringList{"unit-1=B"} << ""
                              << "-1 は項目 'UnitNo' に適した値ではありません。0 から 65535 の範囲が許されます";
    QTest::newRow("65535 fits") << QStringList{"unit65535=top"} << "65535:top:"
                                << "";
}

void ModelTableTest::load() {
    QFETCH(QStringList, section);
    QFETCH(QString, rows);
    QFETCH(QString, error);
    try {
        QCOMPARE(LoadedRows(section), rows);
        QVERIFY2(error.isEmpty(), "the load should have stopped");
    } catch (const LauncherError& e) {
        QCOMPARE(e.text, error);
    }
}

void ModelTableTest::save_data() {
    QTest::addColumn<QList<ModelRow>>("rows");
    QTest::addColumn<QStringList>("section");  // the licence's lines at the end of the file; none: no section
    auto row = [](std::optional<quint16> n, QString m, QString c = {}) { return ModelRow{n, m, c}; };
    QTest::newRow("ascending, comments after units")
        << QList<ModelRow>{row(1, "A", "c1"), row(2, "B")} << QStringList{"unit1=A", "comment1=c1", "unit2=B"};
    QTest::newRow("unit0 and empty numbers are dropped")
        << QList<ModelRow>{row(std::nullopt, "N"), row(0, "Z"), row(3, "C")} << QStringList{"unit3=C"};
    QTest::newRow("empty model kept, empty comment not") << QList<ModelRow>{row(4, "", "")} << QStringList{"unit4="};
    QTest::newRow("same number: later model wins, comment only when given")
        << QList<ModelRow>{row(2, "first", "keep"), row(2, "second", "")}
        << QStringList{"unit2=second", "comment2=keep"};
    QTest::newRow("empty table removes the section") << QList<ModelRow>{} << QStringList{};
}

void ModelTableTest::save() {
    QFETCH(QList<ModelRow>, rows);
    QFETCH(QStringList, section);
    // The old section holds keys the launcher does not load; the whole section is rewritten.
    TMemIniFile ini = ParsedIni(SettingsWithSection({"unit9=old", "Unit1=X", "comment5=lost"}));
    WriteModelSection(ini, kLicense, rows);
    QStringList expected{"[main]", "filename=/data/a.zip", "license=" + kLicense, "", "[TETUZUKI]", "D051=開設", ""};
    if (!section.isEmpty()) expected << "[" + kLicense + "]" << section << "";
    QCOMPARE(QString::fromUtf8(ini.ToBytes()), QString::fromUtf8(IniBytes(expected)));
}

void ModelTableTest::rowsStayInUnitOrderWhileEdited() {
    ModelTable table;
    table.Append({3, "C", ""});
    table.Append({1, "A", ""});
    table.Append({std::nullopt, "new", ""});
    QCOMPARE(Describe(table.Rows()), QString("-:new: | 1:A: | 3:C:"));
    QVERIFY(table.setData(table.index(0, ModelTable::ColUnitNo), "2"));
    QCOMPARE(Describe(table.Rows()), QString("1:A: | 2:new: | 3:C:"));
    QVERIFY(table.setData(table.index(0, ModelTable::ColUnitNo), "9"));
    QCOMPARE(Describe(table.Rows()), QString("2:new: | 3:C: | 9:A:"));
    QVERIFY(!table.setData(table.index(0, ModelTable::ColUnitNo), "70000"));
    QCOMPARE(table.lastError(),
             QString("70000 は項目 'UnitNo' に適した値ではありません。0 から 65535 の範囲が許されます"));
    QVERIFY(!table.setData(table.index(0, ModelTable::ColUnitNo), "-"));
    QCOMPARE(table.lastError(), QString("'-' は整数ではありません"));
    QCOMPARE(Describe(table.Rows()), QString("2:new: | 3:C: | 9:A:"));
    QVERIFY(table.setData(table.index(2, ModelTable::ColUnitNo), ""));  // emptied: back to the top
    QCOMPARE(Describe(table.Rows()), QString("-:A: | 2:new: | 3:C:"));
}

void ModelTableTest::okStoresTheDialogsEdits() {
    TempCwd cwd;
    WriteFile(cwd.file(cIniName), SettingsWithSection({"unit2=B", "unit1=A", "comment1=c1"}));
    FakeDesktop desk;
    MessageCapture messages;
    TfrmMain frm(desk);
    QCOMPARE(frm.DLicense(), kLicense);
    WhenShown<TfrmModel>([](TfrmModel* dlg) {
        QCOMPARE(dlg->Grid()->currentIndex().row(), 0);  // the lowest number first
        dlg->Navigate(TfrmModel::nbInsert);
        QLineEdit* editor = OpenEditor(dlg);
        QVERIFY(editor);
        QCOMPARE(editor->maxLength(), 32767);  // unit numbers are checked, not cut
        editor->setText("3");
        dlg->Navigate(TfrmModel::nbPost);
        QModelIndex model = dlg->Grid()->model()->index(2, ModelTable::ColModel);
        dlg->Grid()->setCurrentIndex(model);
        dlg->Navigate(TfrmModel::nbEdit);
        editor = OpenEditor(dlg);
        QVERIFY(editor);
        QCOMPARE(editor->maxLength(), 32);
        editor->setText("CI-705");
        dlg->accept();  // stores the open edit first
    });
    frm.actShowModelExecute();
    QVERIFY(messages.shown.isEmpty());
    QByteArray file = ReadFile(cwd.file(cIniName));
    QVERIFY(file.endsWith(
        IniBytes({"[" + kLicense + "]", "unit1=A", "comment1=c1", "unit2=B", "unit3=CI-705", ""}).mid(3)));
    QVERIFY(file.contains("[TETUZUKI]"));
}

void ModelTableTest::cancelLeavesTheFileUntouched() {
    TempCwd cwd;
    QByteArray before = SettingsWithSection({"unit1=A", "comment5=lost"});
    WriteFile(cwd.file(cIniName), before);
    FakeDesktop desk;
    TfrmMain frm(desk);
    WhenShown<TfrmModel>([](TfrmModel* dlg) {
        dlg->Navigate(TfrmModel::nbInsert);
        OpenEditor(dlg)->setText("8");
        dlg->Navigate(TfrmModel::nbPost);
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
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the test
        rlimit limit{bytes, old_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

void ModelTableTest::failedSaveKeepsTheDialogAndItsEdits() {
    TempCwd cwd;
    QByteArray before = SettingsWithSection({"unit1=A"});
    WriteFile(cwd.file(cIniName), before);
    FakeDesktop desk;
    MessageCapture messages;
    TfrmMain frm(desk);
    bool stayedOpen = false, editsKept = false;
    QByteArray duringFailure;
    WhenShown<TfrmModel>([&](TfrmModel* dlg) {
        dlg->Navigate(TfrmModel::nbInsert);
        OpenEditor(dlg)->setText("2");
        dlg->Navigate(TfrmModel::nbPost);
        {
            FileSizeLimit full(8);
            dlg->accept();
        }
        stayedOpen = dlg->isVisible() && dlg->result() != QDialog::Accepted;
        editsKept = Describe(frm.Models()->Rows()) == "1:A: | 2::";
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
    QStringList left = QDir(cwd.path()).entryList(QDir::Files | QDir::Hidden);
    left.removeAll(".Tessvik.ini.lock");
    QCOMPARE(left, QStringList{cIniName});  // no half-written temporary file stays behind

    // With room again, Ok saves.
    WhenShown<TfrmModel>([&](TfrmModel* dlg) {
        dlg->Navigate(TfrmModel::nbInsert);
        OpenEditor(dlg)->setText("2");
        dlg->Navigate(TfrmModel::nbPost);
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
    TfrmMain frm(desk);
    bool stayedOpen = false;
    WhenShown<TfrmModel>([&](TfrmModel* dlg) {
        dlg->Navigate(TfrmModel::nbEdit);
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
    for (bool answer : {false, true}) {
        TempCwd cwd;
        WriteFile(cwd.file(cIniName), SettingsWithSection({"unit1=A", "unit2=B"}));
        FakeDesktop desk;
        MessageCapture messages(answer);
        TfrmMain frm(desk);
        WhenShown<TfrmModel>([](TfrmModel* dlg) {
            dlg->Navigate(TfrmModel::nbDelete);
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

void ModelTableTest::unreadableKeyOpensNoDialog() {
    TempCwd cwd;
    QByteArray before = SettingsWithSection({"unit1=A", "units=B"});
    WriteFile(cwd.file(cIniName), before);
    FakeDesktop desk;
    MessageCapture messages;
    TfrmMain frm(desk);
    bool opened = false;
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
    QCOMPARE(messages.Texts(), QStringList{"'s' は整数ではありません."});
    QCOMPARE(ReadFile(cwd.file(cIniName)), before);
}

QTEST_MAIN(ModelTableTest)
#include "modeltable_test.moc"
