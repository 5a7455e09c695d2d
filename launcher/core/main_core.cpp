/*
 * Holds the main window's decisions and state, apart from any window. FormCreate derives the
 * program's names and reads the settings file. Every path that chooses an input file calls
 * SetDFileName, which re-reads the file into recorded_ and then applies the name. ExecTessvik runs
 * the converter with the busy flag raised and re-reads what it recorded, and FormClose sweeps
 * viewer windows and writes the state back. Handlers run inside Guarded, so a thrown
 * std::exception reaches the window as an error notice rather than escaping.
 */
#include "main_core.h"

#include <exception>

#include "conversion.h"
#include "path_names.h"
#include "placement.h"
#include "reports.h"
#include "window_sweep.h"

namespace launcher {
namespace {

// The settings section that every key read or written here belongs to.
constexpr std::string_view kMain = "main";

}  // namespace

// With version "1.2" and company "X" this gives "Ver. 1.2(X)"; with an empty company, just "Ver.
// 1.2".
std::string VersionLine(const std::string& version, const std::string& company) {
    std::string line = "Ver. " + version;
    if (!company.empty()) line += '(' + company + ')';
    return line;
}

// Each of the four actions has a case; the final return is reached only by a value outside the
// enumeration.
bool MainDisplay::Enabled(main_window::Action action) const {
    switch (action) {
    case main_window::Action::Refer: return referEnabled;
    case main_window::Action::Browse: return browseEnabled;
    case main_window::Action::ShowModel: return showModelEnabled;
    case main_window::Action::Exit: return exitEnabled;
    }
    return false;
}

MainCore::MainCore(System& system, Language language) : system_(system), language_(language) {}

// While the converter runs every control is off. Otherwise Browse also needs a file name and Show
// Model a licence, and the caption gains " - " and the file-name part of the input only when there
// is one.
MainDisplay MainCore::Display() const {
    MainDisplay d;
    d.caption = FDFileName.empty() ? AppName : AppName + " - " + FileNamePart(FDFileName);
    d.fileName = FDFileName;
    d.application = application_;
    d.license = licenseBox_;
    d.callsign = callsign_;
    d.versionLine = VersionLine(FAppVersion, FCompanyName);
    d.pdfBeside = pdfBeside_;
    d.referEnabled = !busy_;
    d.browseEnabled = !busy_ && !FDFileName.empty();
    d.showModelEnabled = !busy_ && !FDLicense.empty();
    d.exitEnabled = !busy_;
    d.fileBoxEditable = !busy_;
    d.pdfBoxEnabled = !busy_;
    return d;
}

Notice MainCore::ErrorNotice(std::string_view text) const {
    Notice parts;
    parts.text = text;
    return ErrorNotice(std::move(parts));
}

// The box's title is the file-name part of the program's own path, so it is right only after
// FormCreate has set AppFileName.
Notice MainCore::ErrorNotice(Notice parts) const { return ErrorBoxNotice(FileNamePart(AppFileName), std::move(parts)); }

Notice MainCore::ConfirmNotice(TextId text) const {
    return {NoticeKind::Confirm, std::string(Tr(TextId::ConfirmCaption, language_)), std::string(Tr(text, language_))};
}

// Only std::exception is turned into a notice; anything else thrown still leaves the handler.
std::optional<Notice> MainCore::Guarded(const std::function<std::optional<Notice>()>& handler) {
    try {
        return handler();
    } catch (const std::exception& e) {
        return ErrorNotice(e.what());
    }
}

StartUp MainCore::FormCreate(Size outerSize) {
    std::string here = system_.CurrentFolder();
    AppFileName = AbsoluteClean(system_.ExecutablePath(), here);
    AppName = StemOf(FileNamePart(AppFileName));
    AppDir = FolderOf(AppFileName);
    Ini = SettingsFile(system_, PathIn(here, cIniName));
    application_.clear();
    licenseBox_.clear();
    callsign_.clear();

    StartUp start;
    // A start position is computed from (-1, -1) before the settings are read, so a reading that
    // throws still leaves the window a place.
    start.position = StartPosition(-1, -1, outerSize, system_.PrimaryScreenSize());
    start.notice = Guarded([&]() -> std::optional<Notice> {
        SettingsFile::HeldReading held(Ini);
        TMemIniFile ini = Ini.Read();
        std::optional<Notice> told;
        // An undecodable file is told about, but the reading goes on with whatever it yields.
        if (Ini.Undecodable()) told = ErrorNotice(UndecodableSettingsNotice(Ini.Path(), language_));
        start.position = StartPosition(ini.ReadInteger(kMain, "left", -1), ini.ReadInteger(kMain, "top", -1), outerSize,
                                       system_.PrimaryScreenSize());
        SetDFileName(ini.ReadString(kMain, "filename", ""));
        // Read after the file name, whose own cbxPDFClick used the old choice; the PDF name is
        // then derived again. A missing key means ticked.
        cbxPDFClick(Ini.Read().ReadBool(kMain, "PDFOut", true));
        return told;
    });
    // Outside the guarded reading, so the table is cleared and the version set even when the
    // settings could not be read.
    cdsModel.Clear();
    SetAppVersion(system_.VersionText());
    SetCompanyName(system_.CompanyText());
    return start;
}

// Each missing key reads as an empty string.
void MainCore::TakeRecorded(const TMemIniFile& ini) {
    recorded_ = {ini.ReadString(kMain, "filename", ""), ini.ReadString(kMain, "license", ""),
                 ini.ReadString(kMain, "application", ""), ini.ReadString(kMain, "callsign", "")};
}

// A fresh reading, so results recorded since the last one are the ones compared with the name.
void MainCore::SetDFileName(const std::string& value) {
    TakeRecorded(Ini.Read());
    ApplyDFileName(value);
}

void MainCore::ApplyDFileName(const std::string& value) {
    // Without an input file the PDF name is only ".pdf" or the bare scratch name; taken as the
    // previous PDF it would close the viewers of unrelated documents.
    if (value != FPFileName && !FDFileName.empty()) exPFileName = FPFileName;
    FDFileName = value;
    cbxPDFClick(pdfBeside_);
    application_.clear();
    licenseBox_.clear();
    callsign_.clear();
    // The recorded results belong to the file the converter last converted, and to no other.
    if (!FDFileName.empty() && FDFileName == recorded_.filename) ApplyDLicense(recorded_.license);
}

void MainCore::SetDLicense(const std::string& value) {
    TakeRecorded(Ini.Read());
    ApplyDLicense(value);
}

void MainCore::ApplyDLicense(const std::string& value) {
    FDLicense = value;
    licenseBox_ = value;
    application_ = recorded_.application;
    callsign_ = recorded_.callsign;
}

void MainCore::cbxPDFClick(bool ticked) {
    pdfBeside_ = ticked;
    // The PDF name always follows the current input name and the box's state, including when the
    // input name is empty.
    FPFileName = PdfNameFor(FDFileName, ticked);
}

void MainCore::edtFileNameChange(const std::string& text) {
    // The same text again leaves the results in the boxes as they are.
    if (text == FDFileName) return;
    // Typing changes the name a character at a time; it comes to mean the converted file only
    // when it reads as the recorded name, and only then is the file worth reading again.
    if (!text.empty() && text == recorded_.filename)
        SetDFileName(text);
    else
        ApplyDFileName(text);
}

std::string MainCore::FirstDialogFolder() const {
    // An installed program lives in a system folder: nobody keeps applications there.
    return system_.IsWritableFolder(AppDir) ? AppDir : system_.DocumentsFolder();
}

// Filter names are translated each time. A chosen name, relative or not, is made absolute against
// the current folder to give the dialog's folder and proposed name.
DialogStart MainCore::ReferDialog() const {
    DialogStart start;
    start.title = Tr(main_window::kDialogTitle, language_);
    for (const main_window::FileFilter& f : main_window::kFilters)
        start.filters.push_back({std::string(Tr(f.name, language_)), std::string(f.pattern)});
    start.defaultSuffix = main_window::kDefaultSuffix;
    if (FDFileName.empty()) {
        start.folder = FirstDialogFolder();
        return start;
    }
    std::string absolute = AbsoluteClean(FDFileName, system_.CurrentFolder());
    start.folder = FolderOf(absolute);
    start.proposedName = FileNamePart(absolute);
    return start;
}

// Any notice from taking the file is discarded; the conversion runs in every case, and only its
// notice reaches the window.
Answer MainCore::ReferFile(const std::string& path) {
    Guarded([&]() -> std::optional<Notice> {
        SetDFileName(path);
        return std::nullopt;
    });
    return ConvertChosenFile();
}

// On success the result boxes come from the reading ExecTessvik just took; a failure leaves them
// as the file name left them.
Answer MainCore::ConvertChosenFile() {
    return {Guarded([&]() -> std::optional<Notice> {
                if (std::optional<Notice> failed = ExecTessvik(FDFileName)) return failed;
                ApplyDLicense(recorded_.license);
                return std::nullopt;
            }),
            false};
}

// Viewers of the previous PDF are swept first. The input must exist, the conversion succeed, the
// PDF exist and open, in that order, each failure ending the handler with its notice. bringToFront
// is set only after the PDF opened.
Answer MainCore::actBrowseExecute() {
    Answer answer;
    answer.notice = Guarded([&]() -> std::optional<Notice> {
        WindowSweep();
        if (!system_.IsFile(FDFileName)) return ConfirmNotice(TextId::FileNotFound);
        if (std::optional<Notice> failed = ExecTessvik(FDFileName)) return failed;
        if (!system_.IsFile(FPFileName)) return ConfirmNotice(TextId::PdfNotFound);
        if (!system_.OpenDocument(FPFileName)) return ConfirmNotice(TextId::StartFailed);
        answer.bringToFront = true;
        // The reading ExecTessvik took after the run: nothing has run since.
        ApplyDLicense(recorded_.license);
        return std::nullopt;
    });
    return answer;
}

// Returning nothing while busy makes the window refuse any drop during a conversion.
std::optional<std::string> MainCore::DropTarget(const std::vector<DraggedItem>& items) const {
    if (busy_) return std::nullopt;
    return DroppedApplication(items, system_);
}

// The conversion itself is left to the window through convertAfterwards; here only the name is
// taken.
std::optional<Answer> MainCore::Drop(const std::vector<DraggedItem>& items) {
    std::optional<std::string> path = DropTarget(items);
    if (!path) return std::nullopt;
    Answer answer;
    answer.notice = Guarded([&]() -> std::optional<Notice> {
        SetDFileName(*path);
        return std::nullopt;
    });
    answer.convertAfterwards = true;
    return answer;
}

// The listener hears both the start and the end, and reads the new state through Display().
void MainCore::SetBusy(bool busy) {
    busy_ = busy;
    if (busyListener_) busyListener_();
}

// The converter is looked for from the current folder and the program's folder, and a missing one
// ends the call before anything runs. The catch lowers the busy flag before rethrowing, or the
// window would stay disabled. The settings are re-read even when the run failed, so recorded_
// reflects this run.
std::optional<Notice> MainCore::ExecTessvik(const std::string& filename) {
    std::string exe = FindConverter(system_.CurrentFolder(), AppDir, ConverterFileName(AppFileName), system_);
    if (exe.empty()) return ConfirmNotice(TextId::ConverterNotFound);
    RunOutcome outcome;
    SetBusy(true);
    try {
        outcome = system_.RunAndWait(exe, TessvikArguments(filename, FPFileName));
    } catch (...) {
        SetBusy(false);
        throw;
    }
    SetBusy(false);
    if (!outcome.started) return ConfirmNotice(TextId::StartFailed);
    TMemIniFile after = Ini.Read();
    TakeRecorded(after);
    if (std::optional<Notice> failure = ConversionFailure(outcome, after, language_)) return ErrorNotice(*failure);
    return std::nullopt;
}

void MainCore::WindowSweep() {
    // Which windows qualify is decided from the previous PDF's name and the program's name.
    for (WindowId id : WindowsToClose(system_.TopLevelWindows(), exPFileName, AppName)) system_.AskToClose(id);
}

ModelDialogStart MainCore::actShowModelExecute() {
    ModelDialogStart start;
    start.refused = LoadModelTable();
    start.license = FDLicense;
    // The licence is captured at opening, so Ok saves under it even if FDLicense changes
    // meanwhile. Capturing this means the core must outlive the dialog.
    start.save = [this, license = FDLicense] { return SaveModelTable(license); };
    start.errorNotice = [this](std::string_view text) { return ErrorNotice(text); };
    return start;
}

// The table is cleared before the rows are set, so a reading that throws leaves it empty with a
// notice.
std::optional<Notice> MainCore::LoadModelTable() {
    return Guarded([&]() -> std::optional<Notice> {
        TMemIniFile ini = Ini.Read();
        cdsModel.Clear();
        cdsModel.SetRows(ReadModelSection(ini, FDLicense));
        return std::nullopt;
    });
}

// Not run through Guarded: a failed save gets its own notice naming the settings file.
std::optional<Notice> MainCore::SaveModelTable(const std::string& license) {
    try {
        Ini.Update([&](TMemIniFile& ini) { WriteModelSection(ini, license, cdsModel.Rows()); });
    } catch (const std::exception& e) {
        return ErrorNotice(ModelTableSaveFailureNotice(Ini.Path(), e, language_));
    }
    return std::nullopt;
}

// The current PDF becomes the "previous" one so that the sweep closes its viewers. The file name
// and PDF choice are always written, and the position only when one is known.
std::optional<Notice> MainCore::FormClose(std::optional<Point> outerPosition) {
    exPFileName = FPFileName;
    WindowSweep();
    try {
        Ini.Update([&](TMemIniFile& ini) {
            if (outerPosition) {
                ini.WriteInteger(kMain, "top", outerPosition->y);
                ini.WriteInteger(kMain, "left", outerPosition->x);
            }
            ini.WriteString(kMain, "filename", FDFileName);
            ini.WriteBool(kMain, "PDFOut", pdfBeside_);
        });
    } catch (const std::exception& e) {
        return ErrorNotice(WindowStateSaveFailureNotice(Ini.Path(), e, language_));
    }
    return std::nullopt;
}

}  // namespace launcher
