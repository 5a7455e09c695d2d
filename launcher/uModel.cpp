/*
 * Runs the model-table dialog: a ModelTable shown in a QTableView whose cells are edited in place
 * through ModelDelegate, with a licence field, nine navigator buttons, OK and Cancel. Edits reach
 * the table through setData, either when the view commits the delegate's editor or when PostEdit
 * stores the editor the delegate remembers. A refused value shows the table's lastError. inserted_
 * marks a blank row added by Insert until it is filled in, and CancelEdit removes that row while
 * it is still blank. The table's current row and the navigator's enabled buttons are refreshed
 * after each current-cell change, row change, closed editor and button press, and OK stores the
 * pending edit, then calls the save callback, closing only if both succeed.
 */
#include "uModel.h"

#include <algorithm>

#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "messages.h"
#include "modeltable.h"
#include "platform/platform.h"
#include "window_look.h"

// Edits cells in place: text cells take at most 32 characters, the unit number only digits and a
// sign. Remembers the open editor so that OK and Post can store it.
class ModelDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Records the editor and its index in mutable members because this override is const;
    // PostEdit, CancelEdit and DeleteCurrent reach the open editor only through them.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        auto* edit = new QLineEdit(parent);
        edit->setFrame(false);
        if (index.column() == ModelTable::ColUnitNo) {
            edit->setAlignment(Qt::AlignCenter);
            // The pattern also accepts an empty text or a lone sign, so whether the number is
            // usable is left to the table's setData.
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[+-]?[0-9]*"), edit));
        } else {
            // A longer text written into the settings file by hand is not cut just by opening it.
            edit->setMaxLength(std::max<int>(kModelTextMax, index.data(Qt::EditRole).toString().size()));
        }
        Q_UNUSED(option);
        // editor_ is a QPointer, so the delegate stops reporting an editor once that widget is
        // deleted.
        editor_ = edit;
        index_ = index;
        return edit;
    }

    // Forgets the remembered editor only when it is the one being destroyed, so an older editor
    // closing late cannot clear a newer one.
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
        if (editor == editor_) editor_ = nullptr;
        QStyledItemDelegate::destroyEditor(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        // Assumes the model is a ModelTable; TfrmModel sets its table_ as the grid's model.
        auto* table = static_cast<ModelTable*>(model);
        QString text = static_cast<QLineEdit*>(editor)->text();
        if (text == index.data(Qt::EditRole).toString()) return;  // nothing changed: nothing to store
        if (!table->setData(index, text)) {
            // Shown once the editor has closed, outside the view's commit.
            QString message = table->lastError();
            QWidget* window = editor->window();
            // With the window as the timer's context, the box is not shown if that window is gone
            // before the event loop runs.
            QTimer::singleShot(0, window, [window, message] { ShowErrorBox(window, message); });
        }
    }

    QLineEdit* OpenEditor() const { return editor_; }
    QModelIndex EditIndex() const { return index_; }

private:
    mutable QPointer<QLineEdit> editor_;
    // A persistent index follows its row when rows are inserted, removed or moved while the editor
    // is open.
    mutable QPersistentModelIndex index_;
};

namespace {

struct NavSpec {
    const char* glyph;
    const char* hint;
};
// One entry per NavButton in the enum's order, glyph then tooltip; the constructor indexes it by
// the button's value.
constexpr NavSpec kNav[TfrmModel::NavCount] = {
    {"|◀", "最初のレコード"}, {"◀", "前のレコード"},   {"▶", "次のレコード"},
    {"▶|", "最後のレコード"}, {"+", "レコードの挿入"}, {"−", "レコードの削除"},
    {"▲", "レコードの編集"},  {"✓", "レコードの登録"}, {"✕", "編集の取り消し"},
};

// Only the height is fixed; the dialog's vertical layout gives the panel the full width.
QFrame* MakePanel(QWidget* parent, const QString& name, int height) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setFixedHeight(height);
    return panel;
}

}  // namespace

TfrmModel::TfrmModel(platform::Platform& desktop, QWidget* owner, ModelTable* table, const QString& license,
                     std::function<void()> save)
    : QDialog(owner), table_(table), delegate_(new ModelDelegate(this)), save_(std::move(save)) {
    setObjectName(QStringLiteral("frmModel"));
    setWindowTitle(tr("Model Table"));
    // No title-bar buttons: the dialog ends through Ok or Cancel.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    desktop.SetTitleButtons(this, platform::TitleButtons::None);
    setFont(owner ? owner->font() : font());
    // The dialog's background takes the palette's button colour.
    QPalette p = palette();
    p.setColor(QPalette::Window, p.color(QPalette::Button));
    setPalette(p);

    Panel1 = MakePanel(this, "Panel1", 49);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    edtLicense = new QLineEdit(Panel1);
    edtLicense->setObjectName(QStringLiteral("edtLicense"));
    edtLicense->setGeometry(56, 13, 121, 21);
    edtLicense->setReadOnly(true);
    edtLicense->setAttribute(Qt::WA_InputMethodEnabled, false);
    // Painting the read-only field's base in the button colour sets it apart from editable fields.
    QPalette face = edtLicense->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    edtLicense->setPalette(face);
    auto* licenseLabel = new QLabel(tr("License :"), Panel1);
    SetTextColour(licenseLabel, kLabelBlue);
    licenseLabel->setBuddy(edtLicense);
    licenseLabel->adjustSize();
    // Places the label 3 pixels left of the field at x 56 and centres it on the field's 21-pixel
    // height: a label 40 wide and 15 high lands at x 13, y 16.
    licenseLabel->move(56 - 3 - licenseLabel->width(), 13 + (21 - licenseLabel->height()) / 2);
    btnOk = new QPushButton(tr("Ok"), Panel1);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setGeometry(282, 9, 72, 34);
    Panel2 = MakePanel(this, "Panel2", 34);
    DBNavigator1 = new QWidget(Panel2);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setGeometry(8, 2, 450, 29);
    Button1 = new QPushButton(tr("Cancel"), Panel1);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(369, 9, 72, 34);
    // Turning auto-default off keeps these buttons from becoming the dialog's default when
    // focused, so Enter is not turned into a click on them.
    btnOk->setAutoDefault(false);
    Button1->setAutoDefault(false);
    connect(btnOk, &QPushButton::clicked, this, &TfrmModel::accept);
    connect(Button1, &QPushButton::clicked, this, &TfrmModel::reject);

    for (int b = 0; b < NavCount; ++b) {
        auto* button = new QPushButton(QString::fromUtf8(kNav[b].glyph), DBNavigator1);
        button->setToolTip(QString::fromUtf8(kNav[b].hint));
        // Nine 50-pixel buttons side by side fill the navigator's 450-pixel width.
        button->setGeometry(b * 50, 0, 50, 29);
        button->setAutoDefault(false);
        // b is captured by value, so each button passes its own NavButton.
        connect(button, &QPushButton::clicked, this, [this, b] { Navigate(NavButton(b)); });
        nav_[b] = button;
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    // Stretch 1 gives the grid all the height the two fixed-height panels leave.
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(Panel2);

    DBGrid1->setModel(table_);
    DBGrid1->setItemDelegate(delegate_);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    // With AnyKeyPressed, typing on a selected cell opens its editor with that key.
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 6);
    DBGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DBGrid1->verticalHeader()->setFixedWidth(12);
    DBGrid1->horizontalHeader()->setHighlightSections(false);
    // Column widths are counted in widths of the digit 0, plus 4 pixels: with a 7-pixel digit, a
    // width constant of 10 gives 74 pixels.
    int digit = DBGrid1->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    DBGrid1->setColumnWidth(ModelTable::ColUnitNo, kUnitNoWidth * digit + 4);
    DBGrid1->setColumnWidth(ModelTable::ColModel, kModelWidth * digit + 4);
    DBGrid1->setColumnWidth(ModelTable::ColComment, kCommentWidth * digit + 4);

    auto* ctrlDelete = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete), DBGrid1);
    // Ctrl+Delete works while focus is in the grid or its cell editor, and nowhere else in the
    // dialog.
    ctrlDelete->setContext(Qt::WidgetWithChildrenShortcut);
    connect(ctrlDelete, &QShortcut::activated, this, &TfrmModel::DeleteCurrent);

    // Keeps the table's current row in step with the grid's, then refreshes the buttons.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        table_->SetCurrentRow(current.row());
        UpdateNavigator();
    });
    // After rows move, arrive or go, the grid's current index may sit on another row, so the table
    // is told again.
    auto sync = [this] {
        table_->SetCurrentRow(DBGrid1->currentIndex().row());
        UpdateNavigator();
    };
    connect(table_, &QAbstractItemModel::rowsMoved, this, sync);
    connect(table_, &QAbstractItemModel::rowsInserted, this, sync);
    connect(table_, &QAbstractItemModel::rowsRemoved, this, sync);
    connect(delegate_, &QAbstractItemDelegate::closeEditor, this, [this] {
        // Deferred so the check and refresh run once the view has finished handling the close.
        QTimer::singleShot(0, this, [this] {
            // A fresh row stays "being inserted" only while it is still blank.
            if (inserted_.isValid() && !(table_->Rows()[inserted_.row()] == ModelRow{}))
                inserted_ = QPersistentModelIndex();
            UpdateNavigator();
        });
    });

    // Tab goes from the grid through the navigator buttons in order, then OK, Cancel and the
    // licence field.
    setTabOrder(DBGrid1, nav_[0]);
    for (int b = 0; b + 1 < NavCount; ++b) setTabOrder(nav_[b], nav_[b + 1]);
    setTabOrder(nav_[NavCount - 1], btnOk);
    setTabOrder(btnOk, Button1);
    setTabOrder(Button1, edtLicense);

    resize(471, 220);
    // Centres the 471 by 220 dialog in the primary screen's available area; with no screen it is
    // not moved.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));

    FormCreate(license);
    if (table_->rowCount() > 0) SetCurrentRow(0);  // the lowest unit number
    UpdateNavigator();
    DBGrid1->setFocus();
}

TfrmModel::~TfrmModel() = default;

void TfrmModel::FormCreate(const QString& license) { edtLicense->setText(license); }

void TfrmModel::SetCurrentRow(int row) {
    // Keeps the current column across row changes; with no current cell, column() is -1 and column
    // 0 is used.
    int column = std::max(DBGrid1->currentIndex().column(), 0);
    DBGrid1->setCurrentIndex(table_->index(row, column));
}

// Only the remembered editor is stored, and unchanged text skips setData. On refusal the editor
// stays open with its text so it can be corrected. Only closeEditor is emitted, not commitData, so
// the view does not run setModelData for the same text again.
bool TfrmModel::PostEdit() {
    QLineEdit* editor = delegate_->OpenEditor();
    if (!editor) return true;
    QModelIndex index = delegate_->EditIndex();
    QString text = editor->text();
    if (text != index.data(Qt::EditRole).toString() && !table_->setData(index, text)) {
        ShowErrorBox(this, table_->lastError());
        return false;
    }
    emit delegate_->closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

void TfrmModel::CancelEdit() {
    // RevertModelCache closes the editor without committing, and this happens before its row may
    // be removed below.
    if (QLineEdit* editor = delegate_->OpenEditor())
        emit delegate_->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    // Cancelling a fresh row that was never filled in takes it away again.
    if (inserted_.isValid() && table_->Rows()[inserted_.row()] == ModelRow{}) table_->Remove(inserted_.row());
    inserted_ = QPersistentModelIndex();
}

// Ignores a call with no current row and asks for confirmation; any open editor is closed without
// storing before its row goes.
void TfrmModel::DeleteCurrent() {
    int row = DBGrid1->currentIndex().row();
    if (row < 0 || row >= table_->rowCount()) return;
    if (!AskOkCancel(this, QStringLiteral("レコードを削除しますか？"))) return;
    if (QLineEdit* editor = delegate_->OpenEditor())
        emit delegate_->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    table_->Remove(row);
    // Keeps the same row number, clamped to the new last row: deleting row 4 of 5 selects row 3.
    if (table_->rowCount() > 0) SetCurrentRow(std::min(row, table_->rowCount() - 1));
}

// Moving only happens after the pending edit is stored; a refused edit leaves the position
// unchanged. Prior at row 0 and Next at the last row stay where they are.
void TfrmModel::Navigate(NavButton b) {
    int rows = table_->rowCount();
    int row = DBGrid1->currentIndex().row();
    switch (b) {
    case nbFirst:
    case nbPrior:
    case nbNext:
    case nbLast:
        if (!PostEdit() || rows == 0) break;
        if (b == nbFirst)
            row = 0;
        else if (b == nbPrior)
            row = std::max(row - 1, 0);
        else if (b == nbNext)
            row = std::min(row + 1, rows - 1);
        else
            row = rows - 1;
        SetCurrentRow(row);
        break;
    case nbInsert: {
        if (!PostEdit()) break;
        // The row Append reports is used rather than the last row, and its unit-number cell is
        // made current and opened at once.
        int at = table_->Append(ModelRow{});
        inserted_ = QPersistentModelIndex(table_->index(at, ModelTable::ColUnitNo));
        DBGrid1->setCurrentIndex(inserted_);
        DBGrid1->edit(inserted_);
        break;
    }
    case nbDelete: DeleteCurrent(); break;
    case nbEdit:
        if (DBGrid1->currentIndex().isValid()) DBGrid1->edit(DBGrid1->currentIndex());
        break;
    case nbPost:
        // An insert ends only when the edit was stored.
        if (PostEdit()) inserted_ = QPersistentModelIndex();
        break;
    case nbCancel: CancelEdit(); break;
    // NavCount is not a button; listing it covers every enum value.
    case NavCount: break;
    }
    UpdateNavigator();
}

void TfrmModel::UpdateNavigator() {
    int rows = table_->rowCount();
    int row = DBGrid1->currentIndex().row();
    // Editing counts an open editor or a blank inserted row still pending.
    bool editing = delegate_->OpenEditor() != nullptr || inserted_.isValid();
    // With 3 rows and row 2 current, First and Prior are on and Next and Last off; with no current
    // cell, row is -1, so Next and Last stay on.
    nav_[nbFirst]->setEnabled(rows > 0 && row > 0);
    nav_[nbPrior]->setEnabled(rows > 0 && row > 0);
    nav_[nbNext]->setEnabled(rows > 0 && row < rows - 1);
    nav_[nbLast]->setEnabled(rows > 0 && row < rows - 1);
    nav_[nbInsert]->setEnabled(true);
    nav_[nbDelete]->setEnabled(rows > 0);
    nav_[nbEdit]->setEnabled(rows > 0 && !editing);
    nav_[nbPost]->setEnabled(editing);
    nav_[nbCancel]->setEnabled(editing);
}

// A refused edit keeps the dialog open before anything is saved; with no save callback the dialog
// closes once the edit is stored.
void TfrmModel::accept() {
    if (!PostEdit()) return;
    if (save_) {
        try {
            save_();
        } catch (const LauncherError& e) {
            ShowErrorBox(this, e.text);
            return;
        } catch (const std::exception& e) {
            ShowErrorBox(this, QString::fromLocal8Bit(e.what()));
            return;
        }
    }
    QDialog::accept();
}
