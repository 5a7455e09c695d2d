#pragma once
// The launcher's main window: a view over launcher::MainCore. It turns clicks, keys and drops
// into calls on the core and shows what the core answers; the rules live in the core.
#include <QPointer>
#include <QString>
#include <QWidget>

#include "close_gate.h"
#include "main_core.h"
#include "platform/platform.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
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
    void BuildWindow();
    void FormCreate();
    void FormClose();
    void cbxPDFClick();
    void edtFileNameChange();
    // Shows the core's state in the controls.
    void Refresh();
    void Show(const launcher::Answer& answer);
    void PlaceWindow();
    void BusyChanged();
    // Colours that follow the desktop palette and stay readable on it.
    void ApplyLook();
    // A drag over the window or the file box: accepted only for an application file.
    bool AcceptDrag(QDropEvent* event);
    bool TakeDrop(QDropEvent* event);
    std::optional<std::string> DropTarget(QDropEvent* event) const;

    // Counts the handlers in progress (the converter's wait and a message box run the event
    // loop), so that a close asked for meanwhile waits for them.
    class Handler;
    friend class Handler;

    platform::Platform& pf_;
    launcher::MainCore core_;

    // The design's names: the file box, the PDF check box, the three action buttons, the result
    // boxes, the version line, the actions and the right-click menu PopupMenu1.
    QLineEdit* edtFileName = nullptr;
    QCheckBox* cbxPDF = nullptr;
    QPushButton* btnFind = nullptr;
    QPushButton* btnBrowse = nullptr;
    QPushButton* btnModel = nullptr;
    QLineEdit* edtApplication = nullptr;
    QLineEdit* edtLicense = nullptr;
    QLineEdit* edtCallsign = nullptr;
    QLabel* lblAbout = nullptr;
    QList<QLabel*> blueLabels_;
    QList<QLineEdit*> resultBoxes_;

    QAction* actRefer = nullptr;
    QAction* actBrowse = nullptr;
    QAction* actShowModel = nullptr;
    QAction* actExit = nullptr;
    QMenu* PopupMenu1 = nullptr;

    // The model table as the dialog's grid sees it (the core holds the rows).
    ModelGrid* dsModel = nullptr;

    QPointer<QWidget> focusBeforeRun_;  // the focus before the converter ran, given back after
    launcher::CloseGate closeGate_;     // a close waits for the running handlers
    bool refreshing_ = false;           // the controls are being set from the core: no change to report back
    bool applyingLook_ = false;         // our own palette change must not trigger another round of it
};
