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
#include "model_grid.h"
#include "platform/platform.h"
#include "qt_text.h"
#include "window_look.h"

using launcher::ModelTable;
using launcher::TextId;

// Edits cells in place: text cells take at most 32 characters, the unit number only digits and a
// sign. Remembers the open editor so that OK and Post can store it.
class ModelDelegate : public QStyledItemDelegate {
public:
    // `refusal` makes the error box of a refused cell.
    ModelDelegate(QObject* parent, std::function<launcher::Notice(const QString&)> refusal)
        : QStyledItemDelegate(parent), refusal_(std::move(refusal)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        auto* edit = new QLineEdit(parent);
        edit->setFrame(false);
        if (index.column() == ModelTable::ColUnitNo) {
            edit->setAlignment(Qt::AlignCenter);
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[+-]?[0-9]*"), edit));
        } else {
            // A longer text written into the settings file by hand is not cut just by opening it.
            edit->setMaxLength(std::max<int>(launcher::kModelTextMax, index.data(Qt::EditRole).toString().size()));
        }
        Q_UNUSED(option);
        editor_ = edit;
        index_ = index;
        return edit;
    }

    void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
        if (editor == editor_) editor_ = nullptr;
        QStyledItemDelegate::destroyEditor(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        auto* grid = static_cast<ModelGrid*>(model);
        QString text = static_cast<QLineEdit*>(editor)->text();
        if (text == index.data(Qt::EditRole).toString()) return;  // nothing changed: nothing to store
        if (!grid->setData(index, text)) {
            // Shown once the editor has closed, outside the view's commit.
            launcher::Notice notice = refusal_(grid->lastError());
            QWidget* window = editor->window();
            QTimer::singleShot(0, window, [window, notice] { ShowNotice(window, notice); });
        }
    }

    QLineEdit* OpenEditor() const { return editor_; }
    QModelIndex EditIndex() const { return index_; }

private:
    std::function<launcher::Notice(const QString&)> refusal_;
    mutable QPointer<QLineEdit> editor_;
    mutable QPersistentModelIndex index_;
};

namespace {

struct NavSpec {
    const char* glyph;
    TextId hint;
};
constexpr NavSpec kNav[TfrmModel::kNavCount] = {
    {"|◀", TextId::NavFirst}, {"◀", TextId::NavPrior},  {"▶", TextId::NavNext},
    {"▶|", TextId::NavLast},  {"+", TextId::NavInsert}, {"−", TextId::NavDelete},
    {"▲", TextId::NavEdit},   {"✓", TextId::NavPost},   {"✕", TextId::NavCancel},
};

QFrame* MakePanel(QWidget* parent, const QString& name, int height) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setFixedHeight(height);
    return panel;
}

}  // namespace

TfrmModel::TfrmModel(platform::Platform& desktop, QWidget* owner, ModelGrid* grid, const QString& license,
                     launcher::Language language, ErrorBox errorBox, Save save)
    : QDialog(owner),
      grid_(grid),
      delegate_(new ModelDelegate(this, [this](const QString& text) { return Refusal(text); })),
      language_(language),
      errorBox_(std::move(errorBox)),
      save_(std::move(save)) {
    auto tr = [language](TextId id) { return Q(launcher::Tr(id, language)); };
    setObjectName(QStringLiteral("frmModel"));
    setWindowTitle(tr(TextId::ModelTableCaption));
    // No title-bar buttons: the dialog ends through Ok or Cancel.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    desktop.SetTitleButtons(this, platform::TitleButtons::None);
    setFont(owner ? owner->font() : font());
    QPalette p = palette();
    p.setColor(QPalette::Window, p.color(QPalette::Button));
    setPalette(p);

    Panel1 = MakePanel(this, "Panel1", 49);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    edtLicense = new QLineEdit(Panel1);
    edtLicense->setObjectName(QStringLiteral("edtLicense"));
    edtLicense->setGeometry(56, 13, 121, 21);
    edtLicense->setText(license);
    edtLicense->setReadOnly(true);
    edtLicense->setAttribute(Qt::WA_InputMethodEnabled, false);
    QPalette face = edtLicense->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    edtLicense->setPalette(face);
    auto* licenseLabel = new QLabel(tr(TextId::LicenseLabel), Panel1);
    SetTextColour(licenseLabel, kLabelBlue);
    licenseLabel->setBuddy(edtLicense);
    licenseLabel->adjustSize();
    licenseLabel->move(56 - 3 - licenseLabel->width(), 13 + (21 - licenseLabel->height()) / 2);
    btnOk = new QPushButton(tr(TextId::Ok), Panel1);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setGeometry(282, 9, 72, 34);
    Panel2 = MakePanel(this, "Panel2", 34);
    DBNavigator1 = new QWidget(Panel2);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setGeometry(8, 2, 450, 29);
    Button1 = new QPushButton(tr(TextId::Cancel), Panel1);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(369, 9, 72, 34);
    btnOk->setAutoDefault(false);
    Button1->setAutoDefault(false);
    connect(btnOk, &QPushButton::clicked, this, &TfrmModel::accept);
    connect(Button1, &QPushButton::clicked, this, &TfrmModel::reject);

    for (int b = 0; b < kNavCount; ++b) {
        auto* button = new QPushButton(QString::fromUtf8(kNav[b].glyph), DBNavigator1);
        button->setToolTip(tr(kNav[b].hint));
        button->setGeometry(b * 50, 0, 50, 29);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, b] { Navigate(NavButton(b)); });
        nav_[b] = button;
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(Panel2);

    DBGrid1->setModel(grid_);
    DBGrid1->setItemDelegate(delegate_);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 6);
    DBGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DBGrid1->verticalHeader()->setFixedWidth(12);
    DBGrid1->horizontalHeader()->setHighlightSections(false);
    int digit = DBGrid1->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    DBGrid1->setColumnWidth(ModelTable::ColUnitNo, launcher::kUnitNoWidth * digit + 4);
    DBGrid1->setColumnWidth(ModelTable::ColModel, launcher::kModelWidth * digit + 4);
    DBGrid1->setColumnWidth(ModelTable::ColComment, launcher::kCommentWidth * digit + 4);

    auto* ctrlDelete = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete), DBGrid1);
    ctrlDelete->setContext(Qt::WidgetWithChildrenShortcut);
    connect(ctrlDelete, &QShortcut::activated, this, &TfrmModel::DeleteCurrent);

    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        grid_->SetCurrentRow(current.row());
        UpdateNavigator();
    });
    auto sync = [this] {
        grid_->SetCurrentRow(DBGrid1->currentIndex().row());
        UpdateNavigator();
    };
    connect(grid_, &QAbstractItemModel::rowsMoved, this, sync);
    connect(grid_, &QAbstractItemModel::rowsInserted, this, sync);
    connect(grid_, &QAbstractItemModel::rowsRemoved, this, sync);
    connect(delegate_, &QAbstractItemDelegate::closeEditor, this, [this] {
        QTimer::singleShot(0, this, [this] {
            // A fresh row stays "being inserted" only while it is still blank.
            if (inserted_.isValid() && !InsertedRowIsBlank()) inserted_ = QPersistentModelIndex();
            UpdateNavigator();
        });
    });

    setTabOrder(DBGrid1, nav_[0]);
    for (int b = 0; b + 1 < kNavCount; ++b) setTabOrder(nav_[b], nav_[b + 1]);
    setTabOrder(nav_[kNavCount - 1], btnOk);
    setTabOrder(btnOk, Button1);
    setTabOrder(Button1, edtLicense);

    resize(471, 220);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));

    if (grid_->rowCount() > 0) SetCurrentRow(0);  // the lowest unit number
    UpdateNavigator();
    DBGrid1->setFocus();
}

TfrmModel::~TfrmModel() = default;

bool TfrmModel::InsertedRowIsBlank() const {
    return inserted_.isValid() && grid_->Table().Rows()[size_t(inserted_.row())] == launcher::ModelRow{};
}

void TfrmModel::SetCurrentRow(int row) {
    int column = std::max(DBGrid1->currentIndex().column(), 0);
    DBGrid1->setCurrentIndex(grid_->index(row, column));
}

bool TfrmModel::PostEdit() {
    QLineEdit* editor = delegate_->OpenEditor();
    if (!editor) return true;
    QModelIndex index = delegate_->EditIndex();
    QString text = editor->text();
    if (text != index.data(Qt::EditRole).toString() && !grid_->setData(index, text)) {
        ShowNotice(this, Refusal(grid_->lastError()));
        return false;
    }
    emit delegate_->closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

void TfrmModel::CancelEdit() {
    if (QLineEdit* editor = delegate_->OpenEditor())
        emit delegate_->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    // Cancelling a fresh row that was never filled in takes it away again.
    if (InsertedRowIsBlank()) grid_->Remove(inserted_.row());
    inserted_ = QPersistentModelIndex();
}

void TfrmModel::DeleteCurrent() {
    int row = DBGrid1->currentIndex().row();
    if (row < 0 || row >= grid_->rowCount()) return;
    if (!AskOkCancel(this, Q(launcher::Tr(TextId::ConfirmCaption, language_)),
                     Q(launcher::Tr(TextId::DeleteQuestion, language_))))
        return;
    if (QLineEdit* editor = delegate_->OpenEditor())
        emit delegate_->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    grid_->Remove(row);
    if (grid_->rowCount() > 0) SetCurrentRow(std::min(row, grid_->rowCount() - 1));
}

void TfrmModel::Navigate(NavButton b) {
    int rows = grid_->rowCount();
    switch (b) {
    case NavButton::First:
    case NavButton::Prior:
    case NavButton::Next:
    case NavButton::Last:
        if (!PostEdit() || rows == 0) break;
        SetCurrentRow(launcher::RowAfter(b, rows, DBGrid1->currentIndex().row()));
        break;
    case NavButton::Insert: {
        if (!PostEdit()) break;
        int at = grid_->Append(launcher::ModelRow{});
        inserted_ = QPersistentModelIndex(grid_->index(at, ModelTable::ColUnitNo));
        DBGrid1->setCurrentIndex(inserted_);
        DBGrid1->edit(inserted_);
        break;
    }
    case NavButton::Delete: DeleteCurrent(); break;
    case NavButton::Edit:
        if (DBGrid1->currentIndex().isValid()) DBGrid1->edit(DBGrid1->currentIndex());
        break;
    case NavButton::Post:
        if (PostEdit()) inserted_ = QPersistentModelIndex();
        break;
    case NavButton::Cancel: CancelEdit(); break;
    case NavButton::Count: break;
    }
    UpdateNavigator();
}

void TfrmModel::UpdateNavigator() {
    bool editing = delegate_->OpenEditor() != nullptr || inserted_.isValid();
    launcher::NavigatorState state = launcher::NavigatorFor(grid_->rowCount(), DBGrid1->currentIndex().row(), editing);
    for (int b = 0; b < kNavCount; ++b) nav_[b]->setEnabled(state[NavButton(b)]);
}

void TfrmModel::accept() {
    if (!PostEdit()) return;
    if (save_) {
        if (std::optional<launcher::Notice> failed = save_()) {
            ShowNotice(this, *failed);
            return;
        }
    }
    QDialog::accept();
}
