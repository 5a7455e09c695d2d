#include "uMain.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include "messages.h"
#include "modeltable.h"
#include "settings_lock.h"
#include "uModel.h"

namespace {

const QString kMain = QStringLiteral("main");

QLineEdit* LabeledEdit(QWidget* parent, const QString& objectName, const QString& label, QRect r,
                       bool readOnly) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    edit->setGeometry(r);
    edit->setAttribute(Qt::WA_InputMethodEnabled, false);  // file paths and call signs are ASCII
    edit->setReadOnly(readOnly);
    if (readOnly) {
        QPalette p = edit->palette();
        p.setColor(QPalette::Base, p.color(QPalette::Button));
        edit->setPalette(p);
    }
    auto* caption = new QLabel(label, parent);
    caption->setObjectName(objectName + "Label");
    caption->setBuddy(edit);
    QPalette p = caption->palette();
    p.setColor(QPalette::WindowText, Qt::blue);
    caption->setPalette(p);
    caption->adjustSize();
    caption->move(r.left() - 3 - caption->width(), r.top() + (r.height() - caption->height()) / 2);
    return edit;
}

QPushButton* ActionButton(QWidget* parent, const QString& objectName, QAction* action, QRect r,
                          const QString& caption = {}) {
    auto* button = new QPushButton(caption.isEmpty() ? action->text() : caption, parent);
    button->setObjectName(objectName);
    button->setGeometry(r);
    button->setAutoDefault(true);  // Enter on a focused button presses that button
    button->setEnabled(action->isEnabled());
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    QObject::connect(action, &QAction::changed, button, [button, action] { button->setEnabled(action->isEnabled()); });
    return button;
}

QAction* MakeAction(QWidget* owner, const QString& objectName, const QString& caption, const QKeySequence& key) {
    auto* action = new QAction(caption, owner);
    action->setObjectName(objectName);
    action->setShortcut(key);
    owner->addAction(action);
    return action;
}

}  // namespace

QString FileNamePart(const QString& path) { return path.mid(path.lastIndexOf('/') + 1); }

QString PdfNameFor(const QString& input, bool besideInput) {
    int slash = input.lastIndexOf('/');
    if (!besideInput) return input.left(slash + 1) + cScratchPdfName;
    int dot = input.lastIndexOf('.');
    QString stem = dot > slash ? input.left(dot) : input;
    return stem + QStringLiteral(".pdf");
}

QString VersionLine(const QString& version, const QString& company) {
    QString line = QStringLiteral("Ver. ") + version;
    if (!company.isEmpty()) line += '(' + company + ')';
    return line;
}

QStringList TessvikArguments(const QString& input, const QString& pdf) {
    return {input, QStringLiteral("-o"), pdf, QStringLiteral("-b")};
}

// Keeps the user from starting a second action, or from changing the file, while the converter
// runs.
class TfrmMain::BusyScope {
public:
    explicit BusyScope(TfrmMain* f) : f_(f) {
        f_->busy_ = true;
        for (QAction* a : {f_->actRefer, f_->actBrowse, f_->actShowModel, f_->actExit}) {
            states_.append(a->isEnabled());
            a->setEnabled(false);
        }
        f_->edtFileName->setReadOnly(true);
        f_->cbxPDF->setEnabled(false);
    }
    ~BusyScope() {
        QList<QAction*> actions{f_->actRefer, f_->actBrowse, f_->actShowModel, f_->actExit};
        for (int i = 0; i < actions.size(); ++i) actions[i]->setEnabled(states_[i]);
        f_->edtFileName->setReadOnly(false);
        f_->cbxPDF->setEnabled(true);
        f_->busy_ = false;
    }

private:
    TfrmMain* f_;
    QList<bool> states_;
};

TfrmMain::TfrmMain(platform::Platform& platform, QWidget* parent) : QWidget(parent), pf_(platform) {
    BuildWindow();
    FormCreate();
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::BuildWindow() {
    setObjectName(QStringLiteral("frmMain"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(457, 147);
    QFont f;
    f.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans"),
                   QStringLiteral("IPAPMincho")});
    f.setPixelSize(11);
    setFont(f);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, p.color(QPalette::Button));
    setPalette(p);

    actRefer = MakeAction(this, "actRefer", QStringLiteral("&Refer"), QKeySequence(Qt::CTRL | Qt::Key_R));
    actBrowse = MakeAction(this, "actBrowse", QStringLiteral("&Browse"), QKeySequence(Qt::CTRL | Qt::Key_O));
    actShowModel = MakeAction(this, "actShowModel", QStringLiteral("&Show Model table"), QKeySequence(Qt::CTRL | Qt::Key_S));
    actExit = MakeAction(this, "actExit", QStringLiteral("Exit"), QKeySequence(Qt::CTRL | Qt::Key_X));
    connect(actRefer, &QAction::triggered, this, &TfrmMain::actReferExecute);
    connect(actBrowse, &QAction::triggered, this, &TfrmMain::actBrowseExecute);
    connect(actShowModel, &QAction::triggered, this, &TfrmMain::actShowModelExecute);
    connect(actExit, &QAction::triggered, this, &QWidget::close);

    edtFileName = LabeledEdit(this, "edtFileName", QStringLiteral("&File name :"), {72, 14, 300, 21}, false);
    cbxPDF = new QCheckBox(QStringLiteral("Output PDF file"), this);
    cbxPDF->setObjectName(QStringLiteral("cbxPDF"));
    cbxPDF->setGeometry(72, 120, 145, 17);
    cbxPDF->setChecked(true);
    btnFind = ActionButton(this, "btnFind", actRefer, {378, 8, 71, 33});
    btnFind->setDefault(true);
    btnBrowse = ActionButton(this, "btnBrowse", actBrowse, {378, 51, 71, 33});
    btnModel = ActionButton(this, "btnModel", actShowModel, {378, 90, 71, 33}, QStringLiteral("&Show Model"));
    edtApplication = LabeledEdit(this, "edtApplication", QStringLiteral("Application :"), {72, 41, 217, 21}, true);
    edtLicense = LabeledEdit(this, "edtLicense", QStringLiteral("License :"), {72, 68, 217, 21}, true);
    edtCallsign = LabeledEdit(this, "edtCallsign", QStringLiteral("Callsign :"), {72, 95, 217, 21}, true);
    lblAbout = new QLabel(this);
    lblAbout->setObjectName(QStringLiteral("lblAbout"));
    lblAbout->setGeometry(222, 129, 227, 13);
    lblAbout->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette maroon = lblAbout->palette();
    maroon.setColor(QPalette::WindowText, QColor(0x80, 0, 0));
    lblAbout->setPalette(maroon);

    QWidget* order[] = {edtFileName, cbxPDF, btnFind, btnBrowse, btnModel, edtApplication, edtLicense, edtCallsign};
    for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
    lblAbout->setFocusPolicy(Qt::NoFocus);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(actExit);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(actRefer);
    PopupMenu1->addAction(actBrowse);
    PopupMenu1->addAction(actShowModel);

    connect(edtFileName, &QLineEdit::textChanged, this, &TfrmMain::edtFileNameChange);
    connect(cbxPDF, &QCheckBox::toggled, this, &TfrmMain::cbxPDFClick);

    cdsModel = new ModelTable(this);
}

void TfrmMain::FormCreate() {
    AppFileName = QFileInfo(pf_.ExecutablePath()).absoluteFilePath();
    QString exe = FileNamePart(AppFileName);
    int dot = exe.lastIndexOf('.');
    AppName = dot >= 0 ? exe.left(dot) : exe;
    AppDir = QFileInfo(AppFileName).absolutePath();
    IniFileName = QDir::current().absoluteFilePath(cIniName);

    edtApplication->clear();
    edtLicense->clear();
    edtCallsign->clear();
    actShowModel->setEnabled(false);

    Guarded([&] {
        TMemIniFile ini = OpenIni();
        PlaceWindow(ini.ReadInteger(kMain, "left", -1), ini.ReadInteger(kMain, "top", -1));
        SetDFileName(ini.ReadString(kMain, "filename", QString()));
        // Setting the box to another state recomputes the PDF name as a click would.
        cbxPDF->setChecked(OpenIni().ReadBool(kMain, "PDFOut", true));
    });
    cdsModel->Clear();
    SetAppVersion(pf_.VersionText());
    SetCompanyName(pf_.CompanyText());
}

void TfrmMain::PlaceWindow(int left, int top) {
    QSize screen = pf_.PrimaryScreenSize();
    QSize outer = frameGeometry().size();
    bool onScreen = top >= 0 && top + outer.height() <= screen.height() && left >= 0 &&
                    left + outer.width() <= screen.width();
    if (!onScreen) {
        top = (screen.height() - outer.height()) / 2;  // truncates toward zero, also below zero
        left = (screen.width() - outer.width()) / 2;
    }
    move(left, top);
}

TMemIniFile TfrmMain::OpenIni() const {
    auto bytes = settingsfile::ReadAll(IniFileName.toStdString());
    if (!bytes) return {};
    return TMemIniFile::FromBytes(QByteArray::fromStdString(*bytes));
}

template <typename F>
void TfrmMain::UpdateIni(F change) {
    std::string path = IniFileName.toStdString();
    settingsfile::WriteLock lock(path);
    TMemIniFile ini;
    // A file that exists but cannot be read throws here, so it is never rewritten from nothing.
    if (auto bytes = settingsfile::ReadIfExists(path)) ini = TMemIniFile::FromBytes(QByteArray::fromStdString(*bytes));
    change(ini);
    QByteArray out = ini.ToBytes();
    settingsfile::ReplaceFile(path, std::string_view(out.constData(), static_cast<size_t>(out.size())));
}

template <typename F>
void TfrmMain::Guarded(F handler) {
    ++handlers_;
    try {
        handler();
    } catch (const LauncherError& e) {
        ShowErrorBox(this, e.text);
    } catch (const std::exception& e) {
        ShowErrorBox(this, QString::fromLocal8Bit(e.what()));
    }
    // A close asked for while a handler ran (the converter's wait, a message box) happens now.
    if (--handlers_ == 0 && closePending_) {
        closePending_ = false;
        QTimer::singleShot(0, this, &QWidget::close);
    }
}

void TfrmMain::SetDFileName(const QString& value) {
    // Without an input file the PDF name is only ".pdf" or the bare scratch name; taken as the
    // previous PDF it would close the viewers of unrelated documents.
    if (value != FPFileName && !FDFileName.isEmpty()) exPFileName = FPFileName;
    FDFileName = value;
    if (edtFileName->text() != value) edtFileName->setText(value);
    setWindowTitle(AppName);
    actBrowse->setEnabled(false);
    if (!FDFileName.isEmpty()) {
        setWindowTitle(AppName + QStringLiteral(" - ") + FileNamePart(FDFileName));
        actBrowse->setEnabled(!busy_);
    }
    cbxPDFClick();
    TMemIniFile ini = OpenIni();
    edtApplication->clear();
    edtLicense->clear();
    edtCallsign->clear();
    // The recorded results belong to the file the converter last converted, and to no other.
    if (!FDFileName.isEmpty() && FDFileName == ini.ReadString(kMain, "filename", QString()))
        SetDLicense(ini.ReadString(kMain, "license", QString()));
}

void TfrmMain::SetDLicense(const QString& value) {
    FDLicense = value;
    edtLicense->setText(value);
    actShowModel->setEnabled(!FDLicense.isEmpty());
    TMemIniFile ini = OpenIni();
    edtApplication->setText(ini.ReadString(kMain, "application", QString()));
    edtCallsign->setText(ini.ReadString(kMain, "callsign", QString()));
}

void TfrmMain::cbxPDFClick() { FPFileName = PdfNameFor(FDFileName, cbxPDF->isChecked()); }

void TfrmMain::edtFileNameChange() {
    if (edtFileName->text() != FDFileName) SetDFileName(edtFileName->text());
}

void TfrmMain::SetAppVersion(const QString& value) { FAppVersion = value; }

void TfrmMain::SetCompanyName(const QString& value) {
    FCompanyName = value;
    SetFormFooting();
}

void TfrmMain::SetFormFooting() { lblAbout->setText(VersionLine(FAppVersion, FCompanyName)); }

void TfrmMain::actReferExecute() {
    QFileDialog dialog(this, QStringLiteral("Select file"));
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("shinsei file(Zip) (*.zip)"), QStringLiteral("shinsei file(XML) (*.xml)")});
    dialog.setDefaultSuffix(QStringLiteral("zip"));
    if (!FDFileName.isEmpty()) {
        QFileInfo current(FDFileName);
        dialog.setDirectory(current.absolutePath());
        dialog.selectFile(current.fileName());
    } else {
        dialog.setDirectory(AppDir);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    ReferFile(dialog.selectedFiles().first());
}

void TfrmMain::ReferFile(const QString& path) {
    Guarded([&] {
        SetDFileName(path);
        if (!ExecTessvik(FDFileName)) return;
        SetDLicense(OpenIni().ReadString(kMain, "license", QString()));
    });
}

void TfrmMain::actBrowseExecute() {
    Guarded([&] {
        WindowSweep();
        if (!QFileInfo(FDFileName).isFile()) {
            ShowConfirmBox(this, QStringLiteral("ファイルが見つかりません"));
            return;
        }
        if (!ExecTessvik(FDFileName)) return;
        if (!QFileInfo(FPFileName).isFile()) {
            ShowConfirmBox(this, QStringLiteral("PDFファイルが見つかりません"));
            return;
        }
        if (!pf_.OpenDocument(FPFileName)) {
            ShowConfirmBox(this, QStringLiteral("起動の失敗"));
            return;
        }
        pf_.BringToFront(this);
        SetDLicense(OpenIni().ReadString(kMain, "license", QString()));
    });
}

QString TfrmMain::FindConverter() const {
    for (const QString& dir : {QDir::currentPath(), AppDir}) {
        QFileInfo exe(QDir(dir).filePath(cExeName));
        if (exe.isFile()) return exe.absoluteFilePath();
    }
    return {};
}

bool TfrmMain::ExecTessvik(const QString& filename) {
    QString exe = FindConverter();
    if (exe.isEmpty()) {
        ShowConfirmBox(this, QStringLiteral("実行ファイルが見つかりません"));
        return false;
    }
    platform::RunOutcome outcome;
    {
        BusyScope busy(this);
        outcome = pf_.RunAndWait(exe, TessvikArguments(filename, FPFileName));
    }
    if (!outcome.started) {
        ShowConfirmBox(this, QStringLiteral("起動の失敗"));
        return false;
    }
    // The converter answers only through the settings file; a recorded error means no result.
    TMemIniFile ini = OpenIni();
    if (ini.SectionExists(QStringLiteral("ERROR")))
        throw LauncherError(ini.ReadString(QStringLiteral("ERROR"), QStringLiteral("message"), QString()));
    if (outcome.crashed) throw LauncherError(QStringLiteral("変換プログラムが異常終了しました"));
    if (outcome.exitCode != 0)
        throw LauncherError(QStringLiteral("変換プログラムが終了コード %1 で終了しました").arg(outcome.exitCode));
    return true;
}

void TfrmMain::WindowSweep() {
    QString pdf = FileNamePart(exPFileName);
    if (pdf.isEmpty()) return;
    for (const platform::TopWindow& w : pf_.TopLevelWindows()) {
        QString title = w.title.left(platform::kMaxTitle);
        // Our own windows carry our name; a viewer of the scratch PDF does too and stays open.
        if (title.contains(pdf) && !title.contains(AppName)) pf_.AskToClose(w.id);
    }
}

void TfrmMain::LoadModelTable(const QString& license) {
    TMemIniFile ini = OpenIni();
    cdsModel->Clear();
    for (const ModelRow& row : ReadModelSection(ini, license)) cdsModel->Append(row);
}

void TfrmMain::SaveModelTable(const QString& license) {
    UpdateIni([&](TMemIniFile& ini) { WriteModelSection(ini, license, cdsModel->Rows()); });
}

void TfrmMain::actShowModelExecute() {
    Guarded([&] {
        LoadModelTable(FDLicense);
        TfrmModel dialog(this, cdsModel, FDLicense);
        if (dialog.exec() == QDialog::Accepted) SaveModelTable(FDLicense);
    });
}

void TfrmMain::FormClose() {
    exPFileName = FPFileName;
    WindowSweep();
    QPoint at = frameGeometry().topLeft();
    try {
        UpdateIni([&](TMemIniFile& ini) {
            ini.WriteInteger(kMain, "top", at.y());
            ini.WriteInteger(kMain, "left", at.x());
            ini.WriteString(kMain, "filename", FDFileName);
            ini.WriteBool(kMain, "PDFOut", cbxPDF->isChecked());
        });
    } catch (const std::exception& e) {
        ShowErrorBox(this, QString::fromLocal8Bit(e.what()));
    }
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    if (handlers_ > 0) {
        closePending_ = true;
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TfrmMain::contextMenuEvent(QContextMenuEvent* event) { PopupMenu1->exec(event->globalPos()); }

void TfrmMain::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        actRefer->trigger();  // Refer is the default button
        return;
    }
    QWidget::keyPressEvent(event);
}
