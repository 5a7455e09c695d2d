#pragma once
// The model-table dialog: a view over the edit session launcher::ModelEditor. The licence's rows
// in a grid edited in place, the nine-button record navigator, Ok to store the table and Cancel to
// leave the settings file alone. It hands the grid's and the buttons' events to the session and
// draws what the session answers; the rules live in the session.
#include <QDialog>
#include <optional>

#include "model_editor.h"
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
    using ErrorBox = launcher::ModelEditor::ErrorBox;
    using Save = launcher::ModelEditor::Save;

    // `errorBox` makes the standard error box of a text; `save` stores the table, and gives the
    // notice of a save that failed (the dialog then stays open).
    TfrmModel(platform::Platform& desktop, QWidget* owner, ModelGrid* grid, const QString& license,
              launcher::Language language, ErrorBox errorBox, Save save);
    ~TfrmModel() override;

    QTableView* Grid() const { return DBGrid1; }
    QPushButton* Navigator(NavButton b) const { return nav_[static_cast<int>(b)]; }

    // A navigator button pressed.
    void Navigate(NavButton b);

public slots:
    // Ok: the session stores the edit in progress and saves; a refused unit number or a failed
    // save keeps the dialog open, with the edits.
    void accept() override;
    void done(int result) override;

private:
    friend class ModelDelegate;

    // The steps that build the dialog.
    void SetUpWindow(platform::Platform& desktop, QWidget* owner);
    void CreatePanel1(const QString& license);
    void CreateGrid();
    void CreatePanel2();
    void StackPanels();
    void SetTabOrder();
    void PlaceOnDesktop();
    void FollowTheGrid();

    // Draws what the session answers: the current cell, the navigator, the cell editor, then the
    // notice or the question.
    void Show(const launcher::ModelDisplay& d);
    // The same once the grid has finished what it is doing (an editor's commit or close).
    void ShowLater(std::optional<launcher::Notice> notice = std::nullopt);
    void CloseGridEditor();
    // The grid's editor events, from the delegate.
    std::optional<launcher::CellEditor> EditorOpening(int row, int column);
    void EditorCommitted(const QString& text);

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
    launcher::ModelEditor session_;
    // The dialog is setting its controls from the session, or closing: what the grid reports
    // meanwhile is its echo, not the user's doing.
    bool showing_ = false;
};
