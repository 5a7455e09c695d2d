#include "uMain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include "file_read.h"
#include "messages.h"
#include "modeltable.h"
#include "reports.h"
#include "settings_lock.h"
#include "settings_text.h"
#include "uModel.h"
#include "window_look.h"

namespace {

const QString kMain = QStringLiteral("main");

QLineEdit* LabeledEdit(QWidget* parent, const QString& objectName, const QString& label, QRect r, bool readOnly) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    edit->setGeometry(r);
    edit->setAttribute(Qt::WA_InputMethodEnabled, false);  // file paths and call signs are ASCII
    edit->setReadOnly(readOnly);
    edit->setAcceptDrops(!readOnly);  // a drop on a result box goes to the window
    auto* caption = new QLabel(label, parent);
    caption->setObjectName(objectName + "Label");
    caption->setBuddy(edit);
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

bool TitleShowsFile(const QString& title, const QString& fileName) {
    if (fileName.isEmpty()) return false;
    auto bound = [](QChar c) {
        static const QString kQuotes =
            QStringLiteral("\"'\u2018\u2019\u201C\u201D\u00AB\u00BB\u300C\u300D\u300E\u300F");
        return c == '/' || c == '\\' || c.isSpace() || kQuotes.contains(c);
    };
    for (qsizetype at = title.indexOf(fileName); at >= 0; at = title.indexOf(fileName, at + 1)) {
        qsizetype end = at + fileName.size();
        if ((at == 0 || bound(title[at - 1])) && (end == title.size() || bound(title[end]))) return true;
    }
    return false;
}

QString DroppedApplication(const QMimeData* data) {
    if (!data || !data->hasUrls()) return {};
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls[0].isLocalFile()) return {};
    QFileInfo file(urls[0].toLocalFile());
    QString suffix = file.suffix().toLower();
    // Upper-case extensions are taken too: the converter then says what is wrong with the name.
    if ((suffix != QLatin1String("zip") && suffix != QLatin1String("xml")) || !file.isFile()) return {};
    return file.absoluteFilePath();
}

QString FirstDialogFolder(const QString& appDir) {
    QFileInfo dir(appDir);
    if (dir.isDir() && dir.isWritable()) return appDir;
    // An installed program lives in a system folder: nobody keeps applications there.
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

// Keeps the user from starting a second action, or from changing the file, while the converter
// runs.
class TfrmMain::BusyScope {
public:
    explicit BusyScope(TfrmMain* f) : f_(f), focus_(f->focusWidget()) {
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
        // Disabling the button moved the focus on to the next control; give it back.
        if (focus_ && focus_->isEnabled() && focus_->isVisibleTo(f_)) focus_->setFocus(Qt::OtherFocusReason);
    }

private:
    TfrmMain* f_;
    QPointer<QWidget> focus_;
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
    setWindowIcon(AppIcon());
    setAcceptDrops(true);
    QFont f;
    f.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans"),
                   QStringLiteral("IPAPMincho")});
    f.setPixelSize(11);
    setFont(f);
    setAutoFillBackground(true);

    actRefer = MakeAction(this, "actRefer", tr("&Refer"), QKeySequence(Qt::CTRL | Qt::Key_R));
    actBrowse = MakeAction(this, "actBrowse", tr("&Browse"), QKeySequence(Qt::CTRL | Qt::Key_O));
    actShowModel = MakeAction(this, "actShowModel", tr("&Show Model table"), QKeySequence(Qt::CTRL | Qt::Key_S));
    actExit = MakeAction(this, "actExit", tr("Exit"), QKeySequence(Qt::CTRL | Qt::Key_X));
    connect(actRefer, &QAction::triggered, this, &TfrmMain::actReferExecute);
    connect(actBrowse, &QAction::triggered, this, &TfrmMain::actBrowseExecute);
    connect(actShowModel, &QAction::triggered, this, &TfrmMain::actShowModelExecute);
    connect(actExit, &QAction::triggered, this, &QWidget::close);

    edtFileName = LabeledEdit(this, "edtFileName", tr("&File name :"), {72, 14, 300, 21}, false);
    edtFileName->installEventFilter(this);  // a dropped file replaces the name instead of joining it
    cbxPDF = new QCheckBox(tr("Output PDF file"), this);
    cbxPDF->setObjectName(QStringLiteral("cbxPDF"));
    cbxPDF->setGeometry(72, 120, 145, 17);
    cbxPDF->setChecked(true);
    btnFind = ActionButton(this, "btnFind", actRefer, {378, 8, 71, 33});
    btnFind->setDefault(true);
    btnBrowse = ActionButton(this, "btnBrowse", actBrowse, {378, 51, 71, 33});
    btnModel = ActionButton(this, "btnModel", actShowModel, {378, 90, 71, 33}, tr("&Show Model"));
    edtApplication = LabeledEdit(this, "edtApplication", tr("Application :"), {72, 41, 217, 21}, true);
    edtLicense = LabeledEdit(this, "edtLicense", tr("License :"), {72, 68, 217, 21}, true);
    edtCallsign = LabeledEdit(this, "edtCallsign", tr("Callsign :"), {72, 95, 217, 21}, true);
    resultBoxes_ = {edtApplication, edtLicense, edtCallsign};
    for (QLineEdit* edit : {edtFileName, edtApplication, edtLicense, edtCallsign})
        blueLabels_ << findChild<QLabel*>(edit->objectName() + "Label");
    lblAbout = new QLabel(this);
    lblAbout->setObjectName(QStringLiteral("lblAbout"));
    lblAbout->setGeometry(222, 129, 227, 13);
    lblAbout->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ApplyLook();
    qApp->installEventFilter(this);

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

void TfrmMain::ApplyLook() {
    QScopedValueRollback<bool> busy(applyingLook_, true);
    QPalette p = QApplication::palette(this);
    p.setColor(QPalette::Window, p.color(QPalette::Button));
    setPalette(p);
    for (QLineEdit* box : resultBoxes_) {
        QPalette face = box->palette();
        face.setColor(QPalette::Base, p.color(QPalette::Button));
        box->setPalette(face);
    }
    for (QLabel* label : blueLabels_) SetTextColour(label, kLabelBlue);
    SetTextColour(lblAbout, kVersionMaroon);
}

void TfrmMain::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ApplicationPaletteChange && !applyingLook_) ApplyLook();
    QWidget::changeEvent(event);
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

    pf_.SetTitleButtons(this, platform::TitleButtons::MinimizeClose);
    Guarded([&] {
        TMemIniFile ini = OpenIni();
        if (undecodable_) ShowErrorBox(this, UndecodableSettingsText(IniFileName));
        // The steps of the start-up read the file one after another, within moments; one reading
        // serves them all, so that a large file is not read four times before the window shows.
        startupReading_ = ini;
        PlaceWindow(ini.ReadInteger(kMain, "left", -1), ini.ReadInteger(kMain, "top", -1));
        SetDFileName(ini.ReadString(kMain, "filename", QString()));
        // Setting the box to another state recomputes the PDF name as a click would.
        cbxPDF->setChecked(OpenIni().ReadBool(kMain, "PDFOut", true));
    });
    startupReading_.reset();
    cdsModel->Clear();
    SetAppVersion(pf_.VersionText());
    SetCompanyName(pf_.CompanyText());
}

void TfrmMain::PlaceWindow(int left, int top) {
    QSize screen = pf_.PrimaryScreenSize();
    // The rule is about the window as the user sees it, frame and title bar included; the frame
    // is known before the window is shown only where the window manager tells.
    QMargins frame = pf_.FrameExtents(this);
    QSize outer = frame.isNull() ? frameGeometry().size() : size().grownBy(frame);
    // 64 bits: a saved position near the integer limit must not wrap round onto the screen.
    qint64 t = top, l = left;
    bool onScreen = t >= 0 && t + outer.height() <= screen.height() && l >= 0 && l + outer.width() <= screen.width();
    if (!onScreen) {
        top = (screen.height() - outer.height()) / 2;  // truncates toward zero, also below zero
        left = (screen.width() - outer.width()) / 2;
    }
    if (!frame.isNull())
        move(left + frame.left(), top + frame.top());  // the client area sits inside the frame
    else if (QWindow* native = windowHandle())
        native->setFramePosition(QPoint(left, top));
    else
        move(left, top);
}

TMemIniFile TfrmMain::OpenIni() const {
    if (startupReading_) return *startupReading_;
    auto bytes = files::ReadAll(IniFileName.toStdString(), settingsfile::kMaxSettingsBytes);
    undecodable_ = false;
    if (!bytes) return {};
    std::optional<TMemIniFile> ini = TMemIniFile::FromBytes(QByteArray::fromStdString(*bytes));
    undecodable_ = !ini;
    return ini ? std::move(*ini) : TMemIniFile();
}

template <typename F>
void TfrmMain::UpdateIni(F change) {
    std::string path = IniFileName.toStdString();
    settingsfile::WriteLock lock(path);
    TMemIniFile ini;
    // A file that exists but cannot be read or decoded throws here, so it is never rewritten from
    // nothing.
    if (auto bytes = files::ReadIfExists(path, settingsfile::kMaxSettingsBytes)) {
        std::optional<TMemIniFile> read = TMemIniFile::FromBytes(QByteArray::fromStdString(*bytes));
        if (!read) throw UndecodableSettingsError();
        ini = std::move(*read);
    }
    change(ini);
    QByteArray out = ini.ToBytes();
    lock.Replace(std::string_view(out.constData(), static_cast<size_t>(out.size())));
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
    QFileDialog dialog(this, tr("Select file"));
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(
        {tr("shinsei file(Zip)") + QStringLiteral(" (*.zip)"), tr("shinsei file(XML)") + QStringLiteral(" (*.xml)")});
    dialog.setDefaultSuffix(QStringLiteral("zip"));
    if (!FDFileName.isEmpty()) {
        QFileInfo current(FDFileName);
        dialog.setDirectory(current.absolutePath());
        dialog.selectFile(current.fileName());
    } else {
        dialog.setDirectory(FirstDialogFolder(AppDir));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    ReferFile(dialog.selectedFiles().first());
}

void TfrmMain::ReferFile(const QString& path) {
    Guarded([&] { SetDFileName(path); });
    ConvertChosenFile();
}

void TfrmMain::ConvertChosenFile() {
    Guarded([&] {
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
    // Only a run that ended normally has rewritten the settings file; after any other, an
    // [ERROR] found there is an earlier run's and says nothing about this one.
    if (outcome.crashed) throw LauncherError(ConverterCrashText());
    if (outcome.exitCode != 0) throw LauncherError(ConverterExitText(outcome.exitCode, outcome.errorOutput));
    // The converter answers through the settings file; a recorded error means no result.
    TMemIniFile ini = OpenIni();
    const QString error = QStringLiteral("ERROR");
    if (ini.SectionExists(error))
        throw LauncherError(ConverterErrorText(ini.ReadString(error, QStringLiteral("error"), QString()),
                                               ini.ReadString(error, QStringLiteral("message"), QString())));
    return true;
}

void TfrmMain::WindowSweep() {
    QString pdf = FileNamePart(exPFileName);
    if (pdf.isEmpty()) return;
    for (const platform::TopWindow& w : pf_.TopLevelWindows()) {
        QString title = w.title.left(platform::kMaxTitle);
        // Our own windows carry our name; a viewer of the scratch PDF does too and stays open.
        if (TitleShowsFile(title, pdf) && !title.contains(AppName)) pf_.AskToClose(w.id);
    }
}

void TfrmMain::LoadModelTable(const QString& license) {
    TMemIniFile ini = OpenIni();
    cdsModel->Clear();
    cdsModel->SetRows(ReadModelSection(ini, license));
}

void TfrmMain::SaveModelTable(const QString& license) {
    UpdateIni([&](TMemIniFile& ini) { WriteModelSection(ini, license, cdsModel->Rows()); });
}

void TfrmMain::actShowModelExecute() {
    Guarded([&] {
        LoadModelTable(FDLicense);
        // The dialog saves on Ok and stays open with the edits when the save fails.
        TfrmModel dialog(pf_, this, cdsModel, FDLicense, [this, license = FDLicense] {
            try {
                SaveModelTable(license);
            } catch (const std::exception& e) {
                throw LauncherError(ModelTableSaveFailureText(IniFileName, e));
            }
        });
        dialog.exec();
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
        ShowErrorBox(this, WindowStateSaveFailureText(IniFileName, e));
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

// Enter that no control took (the file box and the check box pass it on) presses the default
// button, Refer, as in a dialog; a main window does not do that by itself.
void TfrmMain::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (actRefer->isEnabled()) actRefer->trigger();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TfrmMain::AcceptDrag(QDropEvent* event) {
    bool ok = !busy_ && !DroppedApplication(event->mimeData()).isEmpty();
    if (ok) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
    return true;  // handled either way: the file box must not take the text itself
}

bool TfrmMain::TakeDrop(QDropEvent* event) {
    QString path = busy_ ? QString() : DroppedApplication(event->mimeData());
    if (path.isEmpty()) {
        event->ignore();
        return true;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    Guarded([&] { SetDFileName(path); });
    // Converted once the drop has ended, so that the file manager is not kept waiting.
    QTimer::singleShot(0, this, &TfrmMain::ConvertChosenFile);
    return true;
}

void TfrmMain::dragEnterEvent(QDragEnterEvent* event) { AcceptDrag(event); }
void TfrmMain::dragMoveEvent(QDragMoveEvent* event) { AcceptDrag(event); }
void TfrmMain::dropEvent(QDropEvent* event) { TakeDrop(event); }

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    // A new desktop palette (a switch to a dark theme) is told to the application object; our own
    // palette is set explicitly and would not follow by itself.
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange && !applyingLook_) ApplyLook();
    if (watched == edtFileName) {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: return AcceptDrag(static_cast<QDropEvent*>(event));
        case QEvent::Drop: return TakeDrop(static_cast<QDropEvent*>(event));
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
