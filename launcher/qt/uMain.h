#pragma once
// The launcher's main window: a view over launcher::MainCore, built from the design table
// (main_window_design.h). It turns clicks, keys and drops into calls on the core and shows what
// the core answers; the rules live in the core.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>

#include "close_gate.h"
#include "main_core.h"
#include "main_window_design.h"
#include "platform/platform.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class ModelGrid;

class TfrmMain : public QWidget {
    Q_OBJECT
public:
    TfrmMain(platform::Platform& platform, launcher::Language language, QWidget* parent = nullptr);
    ~TfrmMain() override;

    launcher::MainCore& Core() { return core_; }
    QString DFileName() const;
    QString DLicense() const;
    QString PFileName() const;
    QString PreviousPFileName() const;
    QString IniPath() const;
    ModelGrid* Models() const { return dsModel; }

    void SetDFileName(const QString& value);
    void SetDLicense(const QString& value);
    void SetCompanyName(const QString& value);

    // The handlers; each shows its own failure and returns.
    void actReferExecute();
    void actBrowseExecute();
    void actShowModelExecute();
    // Refer after the file dialog: takes the file and converts it. A file named on the command
    // line or dropped on the window takes the same way.
    void ReferFile(const QString& path);
    void ConvertChosenFile();
    void WindowSweep();

protected:
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using Action = launcher::main_window::Action;
    using Control = launcher::main_window::Control;

    // The window built, in the order the constructor calls them.
    void setupWindow();
    void createActions();
    void createControls();
    void createPopupMenu();
    void connectEvents();
    void CreateModelTable();  // the grid's view of the core's model table

    void FormCreate();
    void FormClose();
    void cbxPDFClick();
    void edtFileNameChange();
    void Execute(Action action);
    // Shows the core's state in the controls.
    void Refresh();
    void Show(const launcher::Answer& answer);
    // Runs one of the core's handlers and shows its answer; a close waits for it.
    void Run(const std::function<launcher::Answer()>& handler);
    void BusyChanged();
    // Colours that follow the desktop palette and stay readable on it.
    void ApplyLook();
    bool Dragged(QDropEvent* event);
    std::vector<launcher::DraggedItem> DraggedItems(QDropEvent* event) const;

    QString Text(launcher::TextId id) const;
    QAction* action(Action a) const { return actions_[static_cast<size_t>(a)]; }
    QWidget* control(Control c) const { return controls_[static_cast<size_t>(c)]; }
    QLineEdit* box(Control c) const;

    platform::Platform& pf_;
    launcher::MainCore core_;
    launcher::CloseGate closeGate_;  // a close waits for the running handlers

    // The design's controls (edtFileName, cbxPDF, btnFind, …) and actions (actRefer, …), in the
    // table's order; the right-click menu PopupMenu1.
    std::array<QWidget*, std::size(launcher::main_window::kControls)> controls_{};
    std::array<QAction*, std::size(launcher::main_window::kActions)> actions_{};
    QMenu* PopupMenu1 = nullptr;

    // The model table as the dialog's grid sees it (the core holds the rows).
    ModelGrid* dsModel = nullptr;

    QPointer<QWidget> focusBeforeRun_;  // the focus before the converter ran, given back after
    bool refreshing_ = false;           // the controls are being set from the core: no change to report back
    bool applyingLook_ = false;         // our own palette change must not trigger another round of it
};
