/*
 * Builds the model-table dialog from a top panel with the licence box and Ok and Cancel, an
 * in-place editing grid, and a bottom panel of navigator buttons, then passes every grid,
 * delegate, shortcut and button event to `session_` and draws the `ModelDisplay` it answers
 * through `Show`. `ModelDelegate` asks the dialog before Qt opens an editor, sends each keystroke
 * and commit to the session, and tracks which editor is open, so that `Show` can close or reopen
 * it. `showing_` marks the time while `Show` sets the controls, or while the dialog closes, so
 * that the grid's echoes of those changes are ignored. `ShowLater` defers drawing to the event
 * loop for anything that arrives in the middle of Qt's own editor handling.
 */
#include "uModel.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QValidator>

#include "messages.h"
#include "model_dialog_design.h"
#include "model_grid.h"
#include "platform/platform.h"
#include "qt_text.h"
#include "window_look.h"

using launcher::ModelTable;
using launcher::TextId;
namespace design = launcher::model_dialog;

namespace {

// What the session lets the open cell hold (a unit number: a sign and digits).
class CellValidator : public QValidator {
public:
    // Keeps its own copy of the cell's description, so the rule stays fixed for the life of the
    // editor.
    CellValidator(launcher::CellEditor cell, QObject* parent) : QValidator(parent), cell_(std::move(cell)) {}
    State validate(QString& input, int&) const override {
        // There is no Intermediate answer, so the line edit refuses any keystroke whose result the
        // session would not accept, and the text is never left half-valid.
        return launcher::CellAccepts(cell_, U(input)) ? Acceptable : Invalid;
    }

private:
    launcher::CellEditor cell_;
};

// The fixed height lets the vertical layout give all of a resize to the grid.
QFrame* MakePanel(QWidget* parent, const QString& name, int height) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setFixedHeight(height);
    return panel;
}

// Converts the design's left/top/width/height rectangle to Qt's QRect of the same order.
QRect FromDesign(design::Rect r) { return {r.left, r.top, r.width, r.height}; }

}  // namespace

// Edits the grid's cells in place with what the session says each cell takes, and tells the
// dialog when Qt opens or commits an editor.
class ModelDelegate : public QStyledItemDelegate {
public:
    // Parented to the dialog, so Qt deletes the delegate along with it.
    explicit ModelDelegate(TfrmModel* dialog) : QStyledItemDelegate(dialog), dialog_(dialog) {}

    // Qt opens no editor when this returns null, which happens when the session refuses the cell
    // or opens a different one.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        std::optional<launcher::CellEditor> cell = dialog_->EditorOpening(index.row(), index.column());
        if (!cell) return nullptr;
        auto* edit = new QLineEdit(parent);
        edit->setFrame(false);
        // Unit-number cells show their text centred.
        if (cell->unitNumber) edit->setAlignment(Qt::AlignCenter);
        edit->setValidator(new CellValidator(*cell, edit));
        // A maxLength of zero or less sets no limit, so the line edit keeps its default.
        if (cell->maxLength > 0) edit->setMaxLength(cell->maxLength);
        // Every keystroke reaches the session, so it still holds the typed text when a message box
        // closes the editor and can put that text back.
        QObject::connect(edit, &QLineEdit::textChanged, dialog_,
                         [dialog = dialog_](const QString& text) { dialog->session_.EditText(U(text)); });
        // Remembering the editor and its opening lets `Show` tell whether the open editor is the
        // one the session means.
        editor_ = edit;
        opening_ = cell->opening;
        return edit;
    }

    // The editor holds what the session says: the cell's text, or what was typed before a
    // message box closed the editor.
    void setEditorData(QWidget* editor, const QModelIndex&) const override {
        if (std::optional<launcher::CellEditor> cell = dialog_->session_.Display().editor)
            static_cast<QLineEdit*>(editor)->setText(Q(cell->text));
    }

    // Nothing is written to the model here; the text goes to the session, which owns the table's
    // rows.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex&) const override {
        dialog_->EditorCommitted(static_cast<QLineEdit*>(editor)->text());
    }

    void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
        // Only the tracked editor is forgotten: after Tab, the next cell's editor may already be
        // tracked when the old one is destroyed.
        if (editor == editor_) editor_ = nullptr;
        QStyledItemDelegate::destroyEditor(editor, index);
    }

    // `QPointer` also turns null once Qt has deleted the line edit.
    QLineEdit* OpenEditor() const { return editor_; }
    // Which of the session's cell openings the open editor shows.
    int Opening() const { return opening_; }

private:
    TfrmModel* dialog_;
    // Mutable because Qt calls the delegate's editor methods as const.
    mutable QPointer<QLineEdit> editor_;
    mutable int opening_ = 0;
};

// The order matters: `FollowTheGrid` needs the selection model that only exists after `CreateGrid`
// sets the model, and `SetTabOrder` needs every widget to exist already. The first `Show` then
// draws the session's starting state.
TfrmModel::TfrmModel(platform::Platform& desktop, QWidget* owner, ModelGrid* grid, const QString& license,
                     launcher::Language language, ErrorBox errorBox, Save save)
    : QDialog(owner),
      grid_(grid),
      delegate_(new ModelDelegate(this)),
      language_(language),
      session_(grid->Table(), language, std::move(errorBox), std::move(save)) {
    SetUpWindow(desktop, owner);
    CreatePanel1(license);
    CreateGrid();
    CreatePanel2();
    StackPanels();
    SetTabOrder();
    PlaceOnDesktop();
    FollowTheGrid();
    Show(session_.Display());  // on the first row
    DBGrid1->setFocus();
}

TfrmModel::~TfrmModel() = default;

void TfrmModel::SetUpWindow(platform::Platform& desktop, QWidget* owner) {
    setObjectName(QStringLiteral("frmModel"));
    setWindowTitle(Q(launcher::Tr(TextId::ModelTableCaption, language_)));
    // No title-bar buttons: the dialog ends through Ok or Cancel.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    desktop.SetTitleButtons(this, platform::TitleButtons::None);
    // Without an owner, the dialog keeps its own font.
    setFont(owner ? owner->font() : font());
    QPalette p = palette();
    // The window takes the button colour, the face the panels are drawn on.
    p.setColor(QPalette::Window, p.color(QPalette::Button));
    setPalette(p);
}

void TfrmModel::CreatePanel1(const QString& license) {
    auto tr = [this](TextId id) { return Q(launcher::Tr(id, language_)); };
    Panel1 = MakePanel(this, "Panel1", design::kPanel1Height);
    edtLicense = new QLineEdit(Panel1);
    edtLicense->setObjectName(QStringLiteral("edtLicense"));
    edtLicense->setGeometry(FromDesign(design::kLicenseBox));
    edtLicense->setText(license);
    edtLicense->setReadOnly(true);
    // The box is read-only, so input methods are turned off on it as well.
    edtLicense->setAttribute(Qt::WA_InputMethodEnabled, false);
    QPalette face = edtLicense->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    edtLicense->setPalette(face);
    auto* licenseLabel = new QLabel(tr(TextId::LicenseLabel), Panel1);
    SetTextColour(licenseLabel, QColor(design::kLabelBlue.red, design::kLabelBlue.green, design::kLabelBlue.blue));
    licenseLabel->setBuddy(edtLicense);
    licenseLabel->adjustSize();
    // The label ends `kLabelGap` to the left of the box and is centred on it vertically; for
    // example, a box at left 100, a gap of 4 and a label 50 wide put the label at x = 46.
    const design::Rect box = design::kLicenseBox;
    licenseLabel->move(box.left - design::kLabelGap - licenseLabel->width(),
                       box.top + (box.height - licenseLabel->height()) / 2);
    btnOk = new QPushButton(tr(TextId::Ok), Panel1);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setGeometry(FromDesign(design::kOkButton));
    Button1 = new QPushButton(tr(TextId::Cancel), Panel1);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(FromDesign(design::kCancelButton));
    // With auto-default off, a focused button never becomes the default button that Enter presses,
    // so Enter in the grid does not press Ok.
    btnOk->setAutoDefault(false);
    Button1->setAutoDefault(false);
    // Ok goes to the overridden `accept`, which asks the session first; Cancel closes at once
    // through `reject` and `done`.
    connect(btnOk, &QPushButton::clicked, this, &TfrmModel::accept);
    connect(Button1, &QPushButton::clicked, this, &TfrmModel::reject);
}

void TfrmModel::CreateGrid() {
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(grid_);
    DBGrid1->setItemDelegate(delegate_);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Typing any key opens the editor, which still passes through `createEditor`, so the session
    // decides whether the cell opens.
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 6);
    DBGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DBGrid1->verticalHeader()->setFixedWidth(12);
    DBGrid1->horizontalHeader()->setHighlightSections(false);
    // A column holds its characters, the margins the style draws a cell's text within, and the
    // grid line.
    const int margins = 2 * (DBGrid1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, DBGrid1) + 1) + 1;
    for (int c = 0; c < ModelTable::ColumnCount; ++c) {
        const design::GridColumn& column = design::kColumns[c];
        const char* sample =
            column.measure == design::Measure::FullWidth ? design::kFullWidthSample : design::kDigitSample;
        // A column's width is its character count times the sample's advance, plus the margins;
        // four digits of 7 px each give 4 × 7 + 5 = 33.
        DBGrid1->setColumnWidth(c, column.width * DBGrid1->fontMetrics().horizontalAdvance(Q(sample)) + margins);
    }

    // The grid's own keys for navigator buttons; the grid holds the focus also while it is empty.
    for (const design::GridKey& k : design::kGridKeys) {
        // Any key code other than Insert becomes Delete.
        Qt::Key key = k.key == design::GridKeyCode::Insert ? Qt::Key_Insert : Qt::Key_Delete;
        auto* shortcut = new QShortcut(k.ctrl ? QKeySequence(Qt::CTRL | key) : QKeySequence(key), DBGrid1);
        // The shortcut context makes the keys work while either the grid or its open cell editor
        // has the focus.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, button = k.button] { Navigate(button); });
    }
}

void TfrmModel::CreatePanel2() {
    Panel2 = MakePanel(this, "Panel2", design::kPanel2Height);
    DBNavigator1 = new QWidget(Panel2);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setGeometry(FromDesign(design::kNavigator));
    for (int b = 0; b < kNavCount; ++b) {
        auto* button = new QPushButton(Q(design::kNavigatorButtons[b].glyph), DBNavigator1);
        button->setToolTip(Q(launcher::Tr(design::kNavigatorButtons[b].hint, language_)));
        // The buttons sit side by side from the left; with a width of 23, button 3 starts at x =
        // 69.
        button->setGeometry(b * design::kNavButtonWidth, 0, design::kNavButtonWidth, design::kNavigator.height);
        button->setAutoDefault(false);
        // The loop index is the button's `NavButton` value.
        connect(button, &QPushButton::clicked, this, [this, b] { Navigate(NavButton(b)); });
        nav_[b] = button;
    }
}

void TfrmModel::StackPanels() {
    // The panels keep their heights; the grid takes the rest as the user resizes the dialog.
    auto* layout = new QVBoxLayout(this);
    // With no margins or spacing, the panels and the grid touch each other and the dialog's edges.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(Panel2);
}

void TfrmModel::SetTabOrder() {
    // The grid, the navigator, then the top panel: Ok, Cancel, the licence box.
    setTabOrder(DBGrid1, nav_[0]);
    for (int b = 0; b + 1 < kNavCount; ++b) setTabOrder(nav_[b], nav_[b + 1]);
    setTabOrder(nav_[kNavCount - 1], btnOk);
    setTabOrder(btnOk, Button1);
    setTabOrder(Button1, edtLicense);
}

void TfrmModel::PlaceOnDesktop() {
    // Starts at the design's client size and is then centred on the primary screen's free area;
    // with no screen, Qt's own placement stays.
    resize(design::kClientWidth, design::kClientHeight);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

void TfrmModel::FollowTheGrid() {
    // The session follows the grid model's own changes.
    session_.Listen(grid_);
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        // A current-cell change made by `Show` itself is ignored, so that selecting a cell never
        // starts the session again.
        if (!showing_ && current.isValid()) Show(session_.SelectCell(current.row(), current.column()));
    });
    connect(delegate_, &QAbstractItemDelegate::closeEditor, this, [this](QWidget* editor) {
        // Tab has already opened the next cell's editor: that one is the session's now.
        if (showing_ || (delegate_->OpenEditor() && delegate_->OpenEditor() != editor)) return;
        // Deferred, because Qt is still in the middle of closing the editor.
        ShowLater(session_.CloseCell().notice);
    });
}

std::optional<launcher::CellEditor> TfrmModel::EditorOpening(int row, int column) {
    // The session may answer with another cell, for example one it keeps open, and then no editor
    // opens here; its notice is drawn once Qt has returned from `edit`.
    launcher::ModelDisplay d = session_.OpenCell(row, column);
    ShowLater(d.notice);
    if (d.editor && d.editor->row == row && d.editor->column == column) return d.editor;
    return std::nullopt;
}

void TfrmModel::EditorCommitted(const QString& text) {
    // Ignored while `Show` closes the editor itself, or while the dialog ends.
    if (showing_) return;
    // The final text is stored before the cell is left, so that leaving the cell checks what is
    // actually in the editor.
    session_.EditText(U(text));
    ShowLater(session_.LeaveCell().notice);
}

void TfrmModel::Navigate(NavButton b) { Show(session_.DBNavigator1Click(b)); }

// Does not close the dialog: only an answer marked `accepted` reaches `QDialog::accept` in `Show`.
void TfrmModel::accept() { Show(session_.btnOkClick()); }

void TfrmModel::done(int result) {
    // Never reset, since the dialog is ending.
    showing_ = true;  // the editor's commit on closing stores nothing more
    QDialog::done(result);
}

void TfrmModel::CloseGridEditor() {
    // Emitting the delegate's closeEditor makes the view tear the editor down; NoHint keeps the
    // view from opening a neighbouring cell.
    if (QLineEdit* editor = delegate_->OpenEditor()) emit delegate_->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void TfrmModel::Show(const launcher::ModelDisplay& d) {
    std::optional<bool> answer;
    {
        // The rollback puts back the earlier value when the block ends, so the follow-up `Show`
        // after it runs with the grid's events heard again.
        QScopedValueRollback<bool> echo(showing_, true);
        // Worked out before any editor closes; it is invalid when the session wants no editor.
        QModelIndex cell = d.editor ? grid_->index(d.editor->row, d.editor->column) : QModelIndex();
        // Closed when the session wants no editor, or wants a different opening than the one
        // shown.
        if (delegate_->OpenEditor() && (!d.editor || delegate_->Opening() != d.editor->opening)) CloseGridEditor();
        grid_->SetCurrentRow(d.currentRow);
        // A negative row means there is no current row, and the grid's current index is left as it
        // is.
        if (d.currentRow >= 0) {
            QModelIndex current = grid_->index(d.currentRow, d.currentColumn);
            // Moved only when it differs, which spares the view a redundant change.
            if (DBGrid1->currentIndex() != current) DBGrid1->setCurrentIndex(current);
        }
        for (int b = 0; b < kNavCount; ++b) nav_[b]->setEnabled(d.navigator[NavButton(b)]);
        // `edit` goes back through `createEditor` and `EditorOpening`, so the session opens the
        // cell it named.
        if (d.editor && !delegate_->OpenEditor()) DBGrid1->edit(cell);
        // A box takes the focus, and the grid closes its editor then: that is not the user's
        // doing, and the editor opens again afterwards with what was typed.
        if (d.notice) ShowNotice(this, *d.notice);
        // The notice is shown first and the question after it, so both can come from one answer.
        if (d.question) answer = AskOkCancel(this, Q(d.question->title), Q(d.question->text));
    }
    // A given answer comes before the redraw after a notice: the session's reply to it is drawn in
    // its place.
    if (answer)
        Show(session_.AnswerQuestion(*answer));
    else if (d.notice)
        Show(session_.Display());
    else if (d.accepted)
        QDialog::accept();
}

void TfrmModel::ShowLater(std::optional<launcher::Notice> notice) {
    // A zero-delay timer runs after the current event is handled; `this` as the context drops the
    // call if the dialog is already gone.
    QTimer::singleShot(0, this, [this, notice] {
        launcher::ModelDisplay d = session_.Display();
        // The notice is the one reported at the time of the call, laid over the session's state at
        // the time the timer runs.
        d.notice = notice;
        Show(d);
    });
}
