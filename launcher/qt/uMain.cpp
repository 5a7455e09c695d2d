#include "uMain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include "messages.h"
#include "model_grid.h"
#include "qt_text.h"
#include "uModel.h"
#include "window_look.h"

using launcher::TextId;

namespace {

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

void SetTextIfOther(QLineEdit* edit, const QString& text) {
    if (edit->text() != text) edit->setText(text);
}

}  // namespace

class TfrmMain::Handler {
public:
    explicit Handler(TfrmMain* f) : f_(f) { f_->closeGate_.Enter(); }
    ~Handler() {
        if (f_->closeGate_.Leave()) QTimer::singleShot(0, f_, &QWidget::close);
    }
    Handler(const Handler&) = delete;
    Handler& operator=(const Handler&) = delete;

private:
    TfrmMain* f_;
};

TfrmMain::TfrmMain(platform::Platform& platform, launcher::Language language, QWidget* parent)
    : QWidget(parent), pf_(platform), core_(platform, language) {
    BuildWindow();
    core_.OnBusyChange([this] { BusyChanged(); });
    FormCreate();
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::BuildWindow() {
    auto tr = [this](TextId id) { return Q(launcher::Tr(id, core_.UiLanguage())); };
    setObjectName(QStringLiteral("frmMain"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    pf_.KeepSize(this, QSize(457, 147));
    setWindowIcon(AppIcon());
    setAcceptDrops(true);
    QFont f;
    f.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans"),
                   QStringLiteral("IPAPMincho")});
    f.setPixelSize(11);
    setFont(f);
    setAutoFillBackground(true);

    actRefer = MakeAction(this, "actRefer", tr(TextId::Refer), QKeySequence(Qt::CTRL | Qt::Key_R));
    actBrowse = MakeAction(this, "actBrowse", tr(TextId::Browse), QKeySequence(Qt::CTRL | Qt::Key_O));
    actShowModel = MakeAction(this, "actShowModel", tr(TextId::ShowModelAction), QKeySequence(Qt::CTRL | Qt::Key_S));
    actExit = MakeAction(this, "actExit", tr(TextId::Exit), QKeySequence(Qt::CTRL | Qt::Key_X));
    connect(actRefer, &QAction::triggered, this, &TfrmMain::actReferExecute);
    connect(actBrowse, &QAction::triggered, this, &TfrmMain::actBrowseExecute);
    connect(actShowModel, &QAction::triggered, this, &TfrmMain::actShowModelExecute);
    connect(actExit, &QAction::triggered, this, &QWidget::close);

    edtFileName = LabeledEdit(this, "edtFileName", tr(TextId::FileNameLabel), {72, 14, 300, 21}, false);
    edtFileName->installEventFilter(this);  // a dropped file replaces the name instead of joining it
    cbxPDF = new QCheckBox(tr(TextId::OutputPdf), this);
    cbxPDF->setObjectName(QStringLiteral("cbxPDF"));
    cbxPDF->setGeometry(72, 120, 145, 17);
    cbxPDF->setChecked(true);
    btnFind = ActionButton(this, "btnFind", actRefer, {378, 8, 71, 33});
    btnFind->setDefault(true);
    btnBrowse = ActionButton(this, "btnBrowse", actBrowse, {378, 51, 71, 33});
    btnModel = ActionButton(this, "btnModel", actShowModel, {378, 90, 71, 33}, tr(TextId::ShowModelButton));
    edtApplication = LabeledEdit(this, "edtApplication", tr(TextId::ApplicationLabel), {72, 41, 217, 21}, true);
    edtLicense = LabeledEdit(this, "edtLicense", tr(TextId::LicenseLabel), {72, 68, 217, 21}, true);
    edtCallsign = LabeledEdit(this, "edtCallsign", tr(TextId::CallsignLabel), {72, 95, 217, 21}, true);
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

    dsModel = new ModelGrid(core_.Models(), core_.UiLanguage(), this);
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
    // The window has one size; a desktop that maximised it anyway gets it back as it was.
    if (event->type() == QEvent::WindowStateChange && (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        QTimer::singleShot(0, this, [this] {
            showNormal();
            resize(minimumSize());
        });
    QWidget::changeEvent(event);
}

void TfrmMain::Refresh() {
    QScopedValueRollback<bool> quiet(refreshing_, true);
    launcher::MainDisplay d = core_.Display();
    setWindowTitle(Q(d.caption));
    SetTextIfOther(edtFileName, Q(d.fileName));
    SetTextIfOther(edtApplication, Q(d.application));
    SetTextIfOther(edtLicense, Q(d.license));
    SetTextIfOther(edtCallsign, Q(d.callsign));
    lblAbout->setText(Q(d.versionLine));
    cbxPDF->setChecked(d.pdfBeside);
    actRefer->setEnabled(d.referEnabled);
    actBrowse->setEnabled(d.browseEnabled);
    actShowModel->setEnabled(d.showModelEnabled);
    actExit->setEnabled(d.referEnabled);
    edtFileName->setReadOnly(!d.fileBoxEditable);
    cbxPDF->setEnabled(d.pdfBoxEnabled);
}

void TfrmMain::Show(const launcher::Answer& answer) {
    Refresh();
    if (answer.bringToFront) pf_.BringToFront(this);
    if (answer.notice) ShowNotice(this, *answer.notice);
}

void TfrmMain::BusyChanged() {
    if (core_.Busy()) focusBeforeRun_ = focusWidget();
    Refresh();
    // Disabling the button moved the focus on to the next control; give it back.
    if (!core_.Busy() && focusBeforeRun_ && focusBeforeRun_->isEnabled() && focusBeforeRun_->isVisibleTo(this))
        focusBeforeRun_->setFocus(Qt::OtherFocusReason);
}

void TfrmMain::FormCreate() {
    pf_.SetTitleButtons(this, platform::TitleButtons::MinimizeClose);
    // The rule is about the window as the user sees it, frame and title bar included; the frame
    // is known before the window is shown only where the window manager tells.
    QMargins frame = pf_.FrameExtents(this);
    QSize outer = frame.isNull() ? frameGeometry().size() : size().grownBy(frame);
    launcher::StartUp start = core_.FormCreate({outer.width(), outer.height()});
    QPoint at(start.position.x, start.position.y);
    if (!frame.isNull())
        move(at + QPoint(frame.left(), frame.top()));  // the client area sits inside the frame
    else if (QWindow* native = windowHandle())
        native->setFramePosition(at);
    else
        move(at);
    Refresh();
    if (start.notice) ShowNotice(this, *start.notice);
}

QString TfrmMain::DFileName() const { return Q(core_.DFileName()); }
QString TfrmMain::DLicense() const { return Q(core_.DLicense()); }
QString TfrmMain::PFileName() const { return Q(core_.PFileName()); }
QString TfrmMain::PreviousPFileName() const { return Q(core_.PreviousPFileName()); }
QString TfrmMain::IniPath() const { return Q(core_.IniPath()); }

void TfrmMain::SetDFileName(const QString& value) {
    core_.SetDFileName(U(value));
    Refresh();
}

void TfrmMain::SetDLicense(const QString& value) {
    core_.SetDLicense(U(value));
    Refresh();
}

void TfrmMain::SetCompanyName(const QString& value) {
    core_.SetCompanyName(U(value));
    Refresh();
}

void TfrmMain::cbxPDFClick() {
    if (refreshing_) return;
    core_.cbxPDFClick(cbxPDF->isChecked());
    Refresh();
}

void TfrmMain::edtFileNameChange() {
    if (refreshing_) return;
    core_.edtFileNameChange(U(edtFileName->text()));
    Refresh();
}

void TfrmMain::actReferExecute() {
    Handler running(this);
    auto tr = [this](TextId id) { return Q(launcher::Tr(id, core_.UiLanguage())); };
    QFileDialog dialog(this, tr(TextId::SelectFile));
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(
        {tr(TextId::FilterZip) + QStringLiteral(" (*.zip)"), tr(TextId::FilterXml) + QStringLiteral(" (*.xml)")});
    dialog.setDefaultSuffix(QStringLiteral("zip"));
    launcher::DialogStart start = core_.ReferDialog();
    dialog.setDirectory(Q(start.folder));
    if (!start.proposedName.empty()) dialog.selectFile(Q(start.proposedName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    ReferFile(dialog.selectedFiles().first());
}

void TfrmMain::ReferFile(const QString& path) {
    Handler running(this);
    Show(core_.ReferFile(U(path)));
}

void TfrmMain::ConvertChosenFile() {
    Handler running(this);
    Show(core_.ConvertChosenFile());
}

void TfrmMain::actBrowseExecute() {
    Handler running(this);
    Show(core_.actBrowseExecute());
}

void TfrmMain::WindowSweep() { core_.WindowSweep(); }

void TfrmMain::actShowModelExecute() {
    Handler running(this);
    std::optional<launcher::Notice> failed = core_.LoadModelTable();
    dsModel->Reload();
    if (failed) {
        ShowNotice(this, *failed);
        return;
    }
    std::string license = core_.DLicense();
    TfrmModel dialog(
        pf_, this, dsModel, Q(license), core_.UiLanguage(),
        [this](std::string_view text) { return core_.ErrorNotice(text); },
        [this, license] { return core_.SaveModelTable(license); });
    dialog.exec();
}

void TfrmMain::FormClose() {
    std::optional<launcher::Point> at;
    if (std::optional<QPoint> p = pf_.OuterPosition(this)) at = launcher::Point{p->x(), p->y()};
    if (std::optional<launcher::Notice> failed = core_.FormClose(at)) ShowNotice(this, *failed);
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    if (!closeGate_.MayClose()) {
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

std::optional<std::string> TfrmMain::DropTarget(QDropEvent* event) const {
    const QMimeData* data = event->mimeData();
    if (!data || !data->hasUrls()) return std::nullopt;
    std::vector<launcher::DraggedItem> items;
    for (const QUrl& url : data->urls()) items.push_back({U(url.toLocalFile()), url.isLocalFile()});
    return core_.DropTarget(items);
}

bool TfrmMain::AcceptDrag(QDropEvent* event) {
    if (DropTarget(event)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
    return true;  // handled either way: the file box must not take the text itself
}

bool TfrmMain::TakeDrop(QDropEvent* event) {
    std::optional<std::string> path = DropTarget(event);
    if (!path) {
        event->ignore();
        return true;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    SetDFileName(Q(*path));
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
