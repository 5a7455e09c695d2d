#pragma once
// The model-table dialog: the licence's rows in a grid edited in place, a nine-button record
// navigator, OK to store the table and Cancel to leave the settings file alone.
#include <QDialog>
#include <QPersistentModelIndex>
#include <QPointer>
#include <functional>

namespace platform {
class Platform;
}
class QFrame;
class QLineEdit;
class QPushButton;
class QTableView;
class ModelTable;
class ModelDelegate;

class TfrmModel : public QDialog {
    Q_OBJECT
public:
    enum NavButton { nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, NavCount };

    // `save` stores the table; it throws when it cannot, and the dialog then stays open.
    TfrmModel(platform::Platform& desktop, QWidget* owner, ModelTable* table, const QString& license,
              std::function<void()> save);
    ~TfrmModel() override;

    QTableView* Grid() const { return DBGrid1; }
    QPushButton* Navigator(NavButton b) const { return nav_[b]; }

    void Navigate(NavButton b);
    // Stores the edit in progress; false (after showing why) when it cannot be stored.
    bool PostEdit();

public slots:
    // OK stores the edit in progress first; a unit number that cannot be stored keeps the dialog
    // open so the user can correct it, and nothing is saved. A save that fails keeps it open
    // too, with the edits, after telling why; Cancel then discards them.
    void accept() override;

private:
    void FormCreate(const QString& license);
    void SetCurrentRow(int row);
    void CancelEdit();
    void DeleteCurrent();
    void UpdateNavigator();

    QFrame* Panel1 = nullptr;
    QTableView* DBGrid1 = nullptr;
    QLineEdit* edtLicense = nullptr;
    QPushButton* btnOk = nullptr;
    QFrame* Panel2 = nullptr;
    QWidget* DBNavigator1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* nav_[NavCount] = {};

    ModelTable* table_;
    ModelDelegate* delegate_;
    std::function<void()> save_;
    QPersistentModelIndex inserted_;  // the row Insert added, until it is filled in
};
