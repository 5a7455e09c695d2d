/*
 * Builds the main window from the design tables and then acts as a thin view over the core.
 * Actions and controls are created in table order and kept in arrays indexed by their enums, so
 * `action()` and `control()` reach them without names. User input (clicks, shortcuts, Enter, text
 * edits, drops) becomes a call on `core_`, whose answer is shown by `Refresh` or `Show`.
 * `refreshing_` keeps the signals raised while `Refresh` fills the controls from reaching the core
 * again. `closeGate_` turns away a close while a handler runs.
 */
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

namespace design = launcher::main_window;

namespace {

// The two kinds that `LabeledEdit` gives a caption named after the box plus "Label"; `ApplyLook`
// finds those captions again by that name.
bool Labelled(design::Kind kind) { return kind == design::Kind::FileBox || kind == design::Kind::ResultBox; }

// The design's name becomes the object name, which the label naming and `findChild` in `ApplyLook`
// depend on.
QWidget* Placed(QWidget* w, const design::ControlDesign& c) {
    w->setObjectName(Q(c.name));
    w->setGeometry(c.place.left, c.place.top, c.place.width, c.place.height);
    return w;
}

// An edit box with its label to its left; the label's mnemonic moves the focus to the box.
QLineEdit* LabeledEdit(QWidget* parent, const design::ControlDesign& c, const QString& label) {
    auto* edit = static_cast<QLineEdit*>(Placed(new QLineEdit(parent), c));
    bool readOnly = c.kind == design::Kind::ResultBox;
    edit->setAttribute(Qt::WA_InputMethodEnabled, false);  // file paths and call signs are ASCII
    edit->setReadOnly(readOnly);
    edit->setAcceptDrops(!readOnly);  // a drop on a result box goes to the window
    auto* caption = new QLabel(label, parent);
    caption->setObjectName(edit->objectName() + "Label");
    caption->setBuddy(edit);
    caption->adjustSize();
    QRect r = edit->geometry();
    // Right edge kLabelGap left of the box and vertically centred; a box at top 40 with height 24
    // and a caption 16 high puts the caption's top at 40 + (24 - 16) / 2 = 44.
    caption->move(r.left() - design::kLabelGap - caption->width(), r.top() + (r.height() - caption->height()) / 2);
    return edit;
}

// The button only triggers the action and follows its enabled state, so the button, the shortcut
// and the menu entry run the same code and are enabled together.
QPushButton* ActionButton(QPushButton* button, QAction* action) {
    button->setAutoDefault(true);  // Enter on a focused button presses that button
    button->setEnabled(action->isEnabled());
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    QObject::connect(action, &QAction::changed, button, [button, action] { button->setEnabled(action->isEnabled()); });
    return button;
}

// Setting the same text again would still reset the cursor and selection of a box the user is
// typing in, so it is skipped when nothing differs.
void SetTextIfOther(QLineEdit* edit, const QString& text) {
    if (edit->text() != text) edit->setText(text);
}

}  // namespace

// The gate's callback queues a close on the event loop instead of closing inside whoever calls it.
TfrmMain::TfrmMain(platform::Platform& platform, launcher::Language language, QWidget* parent)
    : QWidget(parent),
      pf_(platform),
      core_(platform, language),
      closeGate_([this] { QTimer::singleShot(0, this, &QWidget::close); }) {
    // The order matters: buttons and the menu need `actions_` filled, `connectEvents` and
    // `ApplyLook` need the controls and their captions, and `FormCreate` comes last to place and
    // fill the finished window.
    setupWindow();
    createActions();
    createControls();
    createPopupMenu();
    connectEvents();
    CreateModelTable();
    ApplyLook();
    FormCreate();
}

TfrmMain::~TfrmMain() = default;

QString TfrmMain::Text(launcher::TextId id) const { return Q(launcher::Tr(id, core_.UiLanguage())); }

QLineEdit* TfrmMain::box(Control c) const { return static_cast<QLineEdit*>(control(c)); }

void TfrmMain::setupWindow() {
    setObjectName(QStringLiteral("frmMain"));
    // No maximise button is asked for; the window keeps one size (see `KeepSize` and
    // `changeEvent`).
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    pf_.KeepSize(this, QSize(design::kClientWidth, design::kClientHeight));
    setWindowIcon(AppIcon());
    setAcceptDrops(true);
    // The application's face, so that the message boxes, the menu and the file dialog, each a
    // window of its own that would take the desktop's default font, show the window's.
    QApplication::setFont(DesignFont());
    setFont(DesignFont());
    setAutoFillBackground(true);
}

void TfrmMain::createActions() {
    for (const design::ActionDesign& a : design::kActions) {
        auto* act = new QAction(Text(a.caption), this);
        act->setObjectName(Q(a.name));
        // Qt's key codes for A to Z are consecutive, so a design key 'O' gives Key_A + 14, that is
        // Ctrl+O.
        act->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_A + (a.ctrlKey - 'A'))));
        connect(act, &QAction::triggered, this, [this, which = a.action] { Execute(which); });
        // Added to the window so the shortcut fires while the window has focus, whether or not a
        // button or the menu shows the action.
        addAction(act);
        actions_[static_cast<size_t>(a.action)] = act;
    }
}

void TfrmMain::createControls() {
    QWidget* previous = nullptr;
    for (const design::ControlDesign& c : design::kControls) {
        QWidget* made = nullptr;
        switch (c.kind) {
        case design::Kind::FileBox:
        case design::Kind::ResultBox: made = LabeledEdit(this, c, Text(*c.text)); break;
        case design::Kind::CheckBox: made = Placed(new QCheckBox(Text(*c.text), this), c); break;
        case design::Kind::Button:
            made = ActionButton(static_cast<QPushButton*>(Placed(new QPushButton(Text(*c.text), this), c)),
                                action(*c.action));
            break;
        case design::Kind::VersionLine:
            made = Placed(new QLabel(this), c);
            static_cast<QLabel*>(made)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            break;
        }
        controls_[static_cast<size_t>(c.control)] = made;
        // The table's order is the tab order.
        if (made->focusPolicy() == Qt::NoFocus) continue;
        if (previous) setTabOrder(previous, made);
        previous = made;
    }
    // `kDefaultButton` must name a Button entry; `keyPressEvent` clicks it the same way.
    static_cast<QPushButton*>(control(design::kDefaultButton))->setDefault(true);
}

void TfrmMain::createPopupMenu() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    for (const std::optional<Action>& entry : design::kPopupMenu) {
        // An empty entry in the menu table stands for a separator.
        if (entry)
            PopupMenu1->addAction(action(*entry));
        else
            PopupMenu1->addSeparator();
    }
}

void TfrmMain::connectEvents() {
    // `textChanged` fires for programmatic `setText` too, which is why the handler checks
    // `refreshing_`.
    connect(box(Control::edtFileName), &QLineEdit::textChanged, this, &TfrmMain::edtFileNameChange);
    connect(static_cast<QCheckBox*>(control(Control::cbxPDF)), &QCheckBox::toggled, this, &TfrmMain::cbxPDFClick);
    box(Control::edtFileName)->installEventFilter(this);  // a dropped file replaces the name instead of joining it
    qApp->installEventFilter(this);                       // the desktop's palette changes
    // Each start or end of a run is reported here, so the controls are disabled and enabled with
    // it.
    core_.OnBusyChange([this] { BusyChanged(); });
}

void TfrmMain::CreateModelTable() { dsModel = new ModelGrid(core_.Models(), core_.UiLanguage(), this); }

// The rollback sets `applyingLook_` for this call and restores it on every exit, so the palette
// events raised by `setPalette` below do not start `ApplyLook` again.
void TfrmMain::ApplyLook() {
    QScopedValueRollback<bool> busy(applyingLook_, true);
    QPalette p = QApplication::palette(this);
    // The window takes the button face colour, the look of a dialog.
    p.setColor(QPalette::Window, p.color(QPalette::Button));
    setPalette(p);
    auto colour = [](design::Colour c) { return QColor(c.red, c.green, c.blue); };
    for (const design::ControlDesign& c : design::kControls) {
        if (!Labelled(c.kind)) continue;
        SetTextColour(findChild<QLabel*>(Q(c.name) + "Label"), colour(design::kLabelBlue));
        if (c.kind != design::Kind::ResultBox) continue;
        QPalette face = control(c.control)->palette();
        // Result boxes get the window's face instead of the white edit background, so they read as
        // output rather than input.
        face.setColor(QPalette::Base, p.color(QPalette::Button));
        control(c.control)->setPalette(face);
    }
    SetTextColour(control(Control::lblAbout), colour(design::kVersionMaroon));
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
    // While this is true, `cbxPDFClick` and `edtFileNameChange` ignore the signals that
    // `setChecked` and `setText` raise here.
    QScopedValueRollback<bool> quiet(refreshing_, true);
    launcher::MainDisplay d = core_.Display();
    setWindowTitle(Q(d.caption));
    SetTextIfOther(box(Control::edtFileName), Q(d.fileName));
    SetTextIfOther(box(Control::edtApplication), Q(d.application));
    SetTextIfOther(box(Control::edtLicense), Q(d.license));
    SetTextIfOther(box(Control::edtCallsign), Q(d.callsign));
    static_cast<QLabel*>(control(Control::lblAbout))->setText(Q(d.versionLine));
    auto* pdfBox = static_cast<QCheckBox*>(control(Control::cbxPDF));
    pdfBox->setChecked(d.pdfBeside);
    pdfBox->setEnabled(d.pdfBoxEnabled);
    // The buttons follow through the action's `changed` signal set up in `ActionButton`.
    for (const design::ActionDesign& a : design::kActions) action(a.action)->setEnabled(d.Enabled(a.action));
    box(Control::edtFileName)->setReadOnly(!d.fileBoxEditable);
}

void TfrmMain::Show(const launcher::Answer& answer) {
    Refresh();
    if (answer.bringToFront) pf_.BringToFront(this);
    if (answer.notice) ShowNotice(this, *answer.notice);
    // Converted once the event that asked has returned (a drop: the file manager is not kept
    // waiting).
    if (answer.convertAfterwards) QTimer::singleShot(0, this, &TfrmMain::ConvertChosenFile);
}

void TfrmMain::BusyChanged() {
    // Taken while the run starts, before `Refresh` disables the controls; the `QPointer` turns
    // null if that widget is destroyed.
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
    // Example: a 400×300 client with margins 4, 24, 4, 4 gives an outer size of 408×332; without
    // margins, Qt's own frame geometry is used.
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
    // Each setter hands the value to the core, then redraws from the core's state, so the boxes
    // show what the core kept.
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
    // Set by `Refresh`: the toggle came from the core's own state and has nothing to report.
    if (refreshing_) return;
    core_.cbxPDFClick(static_cast<QCheckBox*>(control(Control::cbxPDF))->isChecked());
    Refresh();
}

void TfrmMain::edtFileNameChange() {
    if (refreshing_) return;
    core_.edtFileNameChange(U(box(Control::edtFileName)->text()));
    Refresh();
}

void TfrmMain::Execute(Action a) {
    switch (a) {
    case Action::Refer: actReferExecute(); break;
    case Action::Browse: actBrowseExecute(); break;
    case Action::ShowModel: actShowModelExecute(); break;
    // Goes through `closeEvent`, so the close gate and `FormClose` apply to Exit as well.
    case Action::Exit: close(); break;
    }
}

void TfrmMain::actReferExecute() {
    // Held for as long as the modal file dialog is open, so a close asked for meanwhile is turned
    // away by `closeEvent`.
    launcher::CloseGate::Running running(closeGate_);
    launcher::DialogStart start = core_.ReferDialog();
    QFileDialog dialog(this, Q(start.title));
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    QStringList filters;
    for (const launcher::DialogStart::Filter& f : start.filters)
        filters << Q(f.name) + QStringLiteral(" (") + Q(f.pattern) + QStringLiteral(")");
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(Q(start.defaultSuffix));
    dialog.setDirectory(Q(start.folder));
    if (!start.proposedName.empty()) dialog.selectFile(Q(start.proposedName));
    // Cancelling, or accepting with no file, changes nothing and shows nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    ReferFile(dialog.selectedFiles().first());
}

void TfrmMain::ReferFile(const QString& path) {
    // Capturing `path` by reference is fine here, because `Run` calls the handler before
    // returning.
    Run([&] { return core_.ReferFile(U(path)); });
}
void TfrmMain::ConvertChosenFile() {
    Run([this] { return core_.ConvertChosenFile(); });
}
void TfrmMain::actBrowseExecute() {
    Run([this] { return core_.actBrowseExecute(); });
}

void TfrmMain::Run(const std::function<launcher::Answer()>& handler) {
    // Held across the handler, which may process events while it waits, and across `Show` of its
    // answer.
    launcher::CloseGate::Running running(closeGate_);
    Show(handler());
}

void TfrmMain::WindowSweep() { core_.WindowSweep(); }

void TfrmMain::actShowModelExecute() {
    launcher::CloseGate::Running running(closeGate_);
    launcher::ModelDialogStart start = core_.actShowModelExecute();
    // The grid is reloaded before the refusal check, so it matches the core's rows either way.
    dsModel->Reload();
    if (start.refused) return ShowNotice(this, *start.refused);
    TfrmModel dialog(pf_, this, dsModel, Q(start.license), core_.UiLanguage(), start.errorNotice, start.save);
    dialog.exec();
}

void TfrmMain::FormClose() {
    std::optional<launcher::Point> at;
    // Wayland gives no outer position; the core is then passed an empty value.
    if (std::optional<QPoint> p = pf_.OuterPosition(this)) at = launcher::Point{p->x(), p->y()};
    if (std::optional<launcher::Notice> failed = core_.FormClose(at)) ShowNotice(this, *failed);
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    // A turned-down close leaves the window open; `FormClose` runs only for a close that goes
    // ahead, so settings are saved once.
    if (!closeGate_.MayClose()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TfrmMain::contextMenuEvent(QContextMenuEvent* event) { PopupMenu1->exec(event->globalPos()); }

// Enter that no control took (the file box and the check box pass it on) presses the default
// button, as in a dialog; a main window does not do that by itself.
void TfrmMain::keyPressEvent(QKeyEvent* event) {
    // Enter with any modifier lands here too, once no control has taken it.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        static_cast<QPushButton*>(control(design::kDefaultButton))->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

std::vector<launcher::DraggedItem> TfrmMain::DraggedItems(QDropEvent* event) const {
    std::vector<launcher::DraggedItem> items;
    const QMimeData* data = event->mimeData();
    if (!data || !data->hasUrls()) return items;
    // A URL that is not a local file gives an empty path; the flag lets the core tell these apart.
    for (const QUrl& url : data->urls()) items.push_back({U(url.toLocalFile()), url.isLocalFile()});
    return items;
}

// A drag over the window or the file box, and its drop: only an application file is taken.
// Handled either way, so that the file box never takes the dragged text itself.
bool TfrmMain::Dragged(QDropEvent* event) {
    // Enter and Move events only ask the core whether it would take the items; only a Drop makes
    // it act, and only then is there an answer to show.
    std::vector<launcher::DraggedItem> items = DraggedItems(event);
    std::optional<launcher::Answer> dropped;
    bool taken =
        event->type() == QEvent::Drop ? (dropped = core_.Drop(items)).has_value() : core_.DropTarget(items).has_value();
    if (!taken) {
        event->ignore();
        // The event is ignored (no drop allowed), but true is still returned so the file box never
        // inserts the dragged text.
        return true;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    if (dropped) Show(*dropped);
    return true;
}

void TfrmMain::dragEnterEvent(QDragEnterEvent* event) { Dragged(event); }
void TfrmMain::dragMoveEvent(QDragMoveEvent* event) { Dragged(event); }
void TfrmMain::dropEvent(QDropEvent* event) { Dragged(event); }

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    // A new desktop palette (a switch to a dark theme) is told to the application object; our own
    // palette is set explicitly and would not follow by itself.
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange && !applyingLook_) ApplyLook();
    bool drag =
        event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove || event->type() == QEvent::Drop;
    // Drag events sent to the file box are handled here and never reach the box; enter and move
    // events are drop events in Qt's hierarchy, which makes the cast valid.
    if (watched == control(Control::edtFileName) && drag) return Dragged(static_cast<QDropEvent*>(event));
    return QWidget::eventFilter(watched, event);
}
