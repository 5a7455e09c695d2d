#pragma once
// What the main window decides, without the window: the chosen application file and the PDF it
// becomes, the converter run and what its end means, the results the converter recorded, the
// viewer windows of an earlier PDF, the licence's model table and the window's remembered state.
// A window turns its events into calls here and shows Display() and the notices it gets back.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "command_line.h"
#include "main_window_design.h"
#include "model_table.h"
#include "notices.h"
#include "settings_access.h"
#include "system.h"
#include "texts.h"

namespace launcher {

// The settings file's name, found in the launcher's current directory.
inline constexpr std::string_view cIniName = "Tessvik.ini";

// What the main window shows.
struct MainDisplay {
    std::string caption;
    std::string fileName;  // the file box
    std::string application, license, callsign;
    std::string versionLine;
    bool pdfBeside = true;  // the "Output PDF file" box
    bool referEnabled = true, browseEnabled = false, showModelEnabled = false;
    bool exitEnabled = true;                            // the window closes by Exit only when no converter runs
    bool fileBoxEditable = true, pdfBoxEnabled = true;  // both off while the converter runs
    bool operator==(const MainDisplay&) const = default;

    bool Enabled(main_window::Action action) const;
};

// What a handler asks of the window when it returns.
struct Answer {
    std::optional<Notice> notice;
    bool bringToFront = false;  // Browse opened the PDF: the launcher comes back on top
    // ConvertChosenFile once the event that asked has returned: a drop is converted after the
    // drop, so that the file manager that dropped it is not kept waiting.
    bool convertAfterwards = false;
};

struct StartUp {
    Point position;  // the outer window's top-left corner
    std::optional<Notice> notice;
};

// Refer's file dialog: where it opens, the name it proposes, and its texts.
struct DialogStart {
    struct Filter {
        std::string name;
        std::string pattern;  // "*.zip"
        bool operator==(const Filter&) const = default;
    };
    std::string folder;
    std::string proposedName;
    std::string title;
    std::vector<Filter> filters;  // the first one chosen as it opens
    std::string defaultSuffix;    // given to a name typed without one
};

// Show Model: the model-table dialog opens on the current licence's table, unless that cannot be
// loaded; its Ok saves the table under the licence it opened with.
struct ModelDialogStart {
    std::optional<Notice> refused;  // told instead, and no dialog opens
    std::string license;
    std::function<std::optional<Notice>()> save;          // the dialog's Ok: a notice when it failed
    std::function<Notice(std::string_view)> errorNotice;  // the dialog's own refusals
};

// "Ver. " + version, followed by "(" + company + ")" when there is a company.
std::string VersionLine(const std::string& version, const std::string& company);

class MainCore {
public:
    MainCore(System& system, Language language);

    Language UiLanguage() const { return language_; }
    MainDisplay Display() const;

    // Start-up: the program's own names, the remembered position for a window of that outer size,
    // the remembered file and PDF choice, the version line.
    StartUp FormCreate(Size outerSize);
    // Close: the viewers of the current PDF are asked to close, then the window's state is saved.
    // Without a position (a desktop that never told where the window is) the remembered one stays.
    std::optional<Notice> FormClose(std::optional<Point> outerPosition);

    // The input file chosen (by Refer, a drop, the command line or at start): the settings file
    // read afresh for what the converter recorded about it.
    void SetDFileName(const std::string& value);
    void SetDLicense(const std::string& value);
    void cbxPDFClick(bool ticked);
    // The file box's text changed, by typing or otherwise. A keystroke reads no file: the name
    // is compared with what the converter recorded at the last reading, and the file is read
    // afresh only when the name becomes the recorded one, whose results then show.
    void edtFileNameChange(const std::string& text);
    void SetAppVersion(const std::string& value) { FAppVersion = value; }
    void SetCompanyName(const std::string& value) { FCompanyName = value; }

    // Refer: where its file dialog opens, then the chosen file taken and converted. A file named
    // on the command line or dropped on the window takes the same way.
    DialogStart ReferDialog() const;
    Answer ReferFile(const std::string& path);
    // The second half of Refer: converts the chosen file and shows its results.
    Answer ConvertChosenFile();
    Answer actBrowseExecute();
    // The application a drop would choose; nothing while the converter runs.
    std::optional<std::string> DropTarget(const std::vector<DraggedItem>& items) const;
    // A drop: the file it chooses taken, to be converted once the drop has returned; nothing when
    // the drop chooses no application (the window then refuses it).
    std::optional<Answer> Drop(const std::vector<DraggedItem>& items);

    // Show Model: the table loaded and what the dialog needs, or why it does not open.
    ModelDialogStart actShowModelExecute();
    // Loads the current licence's table; a notice when it cannot be loaded (then no dialog
    // opens). SaveModelTable is the dialog's Ok: a notice when the save failed, and the dialog
    // then stays open with the edits.
    std::optional<Notice> LoadModelTable();
    std::optional<Notice> SaveModelTable(const std::string& license);
    ModelTable& Models() { return cdsModel; }

    // Asks every top-level window that shows the previous PDF (and is not one of ours) to close.
    void WindowSweep();

    // Told when the converter starts and ends, so that the window can show Display() meanwhile.
    void OnBusyChange(std::function<void()> listener) { busyListener_ = std::move(listener); }
    bool Busy() const { return busy_; }

    const std::string& DFileName() const { return FDFileName; }
    const std::string& DLicense() const { return FDLicense; }
    const std::string& PFileName() const { return FPFileName; }
    const std::string& PreviousPFileName() const { return exPFileName; }
    const std::string& AppNameText() const { return AppName; }
    const std::string& IniPath() const { return Ini.Path(); }
    // The folder the file dialog opens in when no file is chosen yet: the program's folder while
    // the user may write there (a folder of its own), otherwise the documents folder.
    std::string FirstDialogFolder() const;
    // The standard error box of the text, or of a notice's parts, titled with the program's name.
    Notice ErrorNotice(std::string_view text) const;
    Notice ErrorNotice(Notice parts) const;

private:
    // Runs the converter on the input and waits for it. Nothing when it ran and recorded no error;
    // otherwise the notice that says why not (not found, not started, ended abnormally, or the
    // error it recorded).
    std::optional<Notice> ExecTessvik(const std::string& filename);
    Notice ConfirmNotice(TextId text) const;
    // What the converter recorded in [main] about the file it converted last.
    struct Recorded {
        std::string filename, license, application, callsign;
    };
    void TakeRecorded(const TMemIniFile& ini);
    // The input file set, its results shown from `recorded_` (the reading the caller took).
    void ApplyDFileName(const std::string& value);
    // The licence and its results from `recorded_`; after a conversion, the licence it recorded.
    void ApplyDLicense(const std::string& value);
    // Runs the handler; a failure it throws becomes the standard error box.
    std::optional<Notice> Guarded(const std::function<std::optional<Notice>()>& handler);
    void SetBusy(bool busy);

    System& system_;
    Language language_;

    std::string AppFileName;
    std::string AppName;
    std::string AppDir;
    SettingsFile Ini;
    std::string exPFileName;
    std::string FCompanyName;
    std::string FAppVersion;
    std::string FDFileName;
    std::string FDLicense;
    std::string FPFileName;
    ModelTable cdsModel;

    bool pdfBeside_ = true;
    std::string application_, licenseBox_, callsign_;  // the result boxes
    Recorded recorded_;                                // as the settings file was last read
    bool busy_ = false;
    std::function<void()> busyListener_;
};

}  // namespace launcher
