#pragma once
// The launcher's main window: the chosen application file and the PDF it becomes, the converter
// run, the results the converter recorded, the viewer windows of an earlier PDF and the licence's
// model table.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "memini.h"
#include "platform/platform.h"

class QAction;
class QCheckBox;
class QLabel;
class QMimeData;
class QLineEdit;
class QMenu;
class QPushButton;
class ModelTable;

// The settings file's name, found in the launcher's current directory.
inline const QString cIniName = QStringLiteral("Tessvik.ini");
// The converter, looked for in the current directory first, then beside the launcher.
#ifdef Q_OS_WIN
inline const QString cExeName = QStringLiteral("Tessvik.exe");
#else
inline const QString cExeName = QStringLiteral("Tessvik");
#endif
// Where a conversion goes when the PDF is not to be kept beside the input.
inline const QString cScratchPdfName = QStringLiteral("Orvane.pdf");

// The text after the last path separator.
QString FileNamePart(const QString& path);
// The input with its extension replaced by ".pdf" (beside the input), or the scratch PDF in the
// input's folder.
QString PdfNameFor(const QString& input, bool besideInput);
// "Ver. " + version, followed by "(" + company + ")" when there is a company.
QString VersionLine(const QString& version, const QString& company);
// The converter's argument vector for one conversion.
QStringList TessvikArguments(const QString& input, const QString& pdf);
// True when the window title shows the file name as a whole name: bounded on each side by the
// title's start or end, a path separator, a blank or a quote. Letter case counts.
bool TitleShowsFile(const QString& title, const QString& fileName);
// The local path of a dragged application: exactly one local .zip or .xml file; empty otherwise.
QString DroppedApplication(const QMimeData* data);
// Where the file dialog opens when no file is chosen yet: the program's folder while the user
// may write there (a folder of its own), otherwise the documents folder, or home.
QString FirstDialogFolder(const QString& appDir);

class TfrmMain : public QWidget {
    Q_OBJECT
public:
    explicit TfrmMain(platform::Platform& platform, QWidget* parent = nullptr);
    ~TfrmMain() override;

    QString DFileName() const { return FDFileName; }
    QString DLicense() const { return FDLicense; }
    QString PFileName() const { return FPFileName; }
    QString PreviousPFileName() const { return exPFileName; }
    QString AppNameText() const { return AppName; }
    QString IniPath() const { return IniFileName; }
    ModelTable* Models() const { return cdsModel; }

    void SetDFileName(const QString& value);
    void SetDLicense(const QString& value);
    void SetAppVersion(const QString& value);
    void SetCompanyName(const QString& value);

    // The handlers; each shows its own failure and returns.
    void actReferExecute();
    void actBrowseExecute();
    void actShowModelExecute();
    // Refer after the file dialog: takes the file and converts it. A file named on the command
    // line or dropped on the window takes the same way.
    void ReferFile(const QString& path);
    // The second half of Refer: converts the chosen file and shows its results.
    void ConvertChosenFile();

    // Runs the converter on the input and waits for it. True when it ran and recorded no error;
    // otherwise the reason has been shown.
    bool ExecTessvik(const QString& filename);
    // Asks every top-level window that shows the previous PDF (and is not one of ours) to close.
    void WindowSweep();

    void LoadModelTable(const QString& license);
    void SaveModelTable(const QString& license);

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
    void SetFormFooting();
    void PlaceWindow(int left, int top);
    QString FindConverter() const;
    // Colours that follow the desktop palette and stay readable on it.
    void ApplyLook();
    // A drag over the window or the file box: accepted only for an application file.
    bool AcceptDrag(QDropEvent* event);
    bool TakeDrop(QDropEvent* event);

    // The settings as they are now: empty when there is no file, and also when its bytes cannot
    // be decoded (then undecodable_ is set, and nothing writes it).
    TMemIniFile OpenIni() const;
    // Takes the write lock, reads the file afresh, applies the change and replaces the file.
    template <typename F>
    void UpdateIni(F change);
    template <typename F>
    void Guarded(F handler);

    class BusyScope;
    friend class BusyScope;

    platform::Platform& pf_;

    QString AppFileName;
    QString AppName;
    QString AppDir;
    QString IniFileName;
    QString exPFileName;
    QString FCompanyName;
    QString FAppVersion;
    QString FDFileName;
    QString FDLicense;
    QString FPFileName;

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

    ModelTable* cdsModel = nullptr;

    bool busy_ = false;  // the converter runs
    int handlers_ = 0;   // handlers in progress; a close waits for them
    bool closePending_ = false;
    mutable bool undecodable_ = false;
    std::optional<TMemIniFile> startupReading_;  // while the start-up runs
    bool applyingLook_ = false;                  // the last reading met bytes neither UTF-8 nor CP932
};
