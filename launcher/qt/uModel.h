#pragma once
// The model-table dialog: the licence's rows in a grid edited in place, a nine-button record
// navigator, Ok to store the table and Cancel to leave the settings file alone.
#include <QDialog>
#include <QPersistentModelIndex>
#include <QPointer>
#include <functional>
#include <optional>
#include <string_view>

#include "model_table.h"
#include "notices.h"
#include "texts.h"

namespace platform {
class Platform;
}
class QFrame;
class QLineEdit;
class QPushButton;
class QTableView;
class ModelGrid;
class ModelDelegate;

class TfrmModel : public QDialog {
    Q_OBJECT
public:
    using NavButton = launcher::NavButton;
    static constexpr int kNavCount = static_cast<int>(NavButton::Count);

    // `errorBox` makes the standard error box of a text; `save` stores the table, and gives the
    // notice of a save that failed (the dialog then stays open).
    using ErrorBox = std::function<launcher::Notice(std::string_view)>;
    using Save = std::function<std::optional<launcher::Notice>()>;
    TfrmModel(platform::Platform& desktop, QWidget* owner, ModelGrid* grid, const QString& license,
              launcher::Language language, ErrorBox errorBox, Save save);
    ~TfrmModel() override;

    QTableView* Grid() const { return DBGrid1; }
    QPushButton* Navigator(NavButton b) const { return nav_[static_cast<int>(b)]; }

    void Navigate(NavButton b);
    // Stores the edit in progress; false (after showing why) when it cannot be stored.
    bool PostEdit();

public slots:
    // Ok stores the edit in progress first; a unit number that cannot be stored keeps the dialog
    // open so the user can correct it, and nothing is saved. A save that fails keeps it open
    // too, with the edits, after telling why; Cancel then discards them.
    void accept() override;

private:
    void SetCurrentRow(int row);
    void CancelEdit();
    void DeleteCurrent();
    void UpdateNavigator();
    bool InsertedRowIsBlank() const;
    launcher::Notice Refusal(const QString& text) const { return errorBox_(text.toStdString()); }

    // The design's names: the top panel with the licence and the buttons, the grid, the bottom
    // panel with the record navigator; Button1 is Cancel.
    QFrame* Panel1 = nullptr;
    QTableView* DBGrid1 = nullptr;
    QLineEdit* edtLicense = nullptr;
    QPushButton* btnOk = nullptr;
    QFrame* Panel2 = nullptr;
    QWidget* DBNavigator1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* nav_[kNavCount] = {};

    ModelGrid* grid_;
    ModelDelegate* delegate_;
    launcher::Language language_;
    ErrorBox errorBox_;
    Save save_;
    QPersistentModelIndex inserted_;  // the row Insert added, until it is filled in
};
