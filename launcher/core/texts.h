#pragma once
// Every text the launcher's windows show, in English and in Japanese: one table that both windows
// use, so that they say the same things in the same words. Some texts are Japanese in either
// language by design (the notices about the converter and the PDF, the navigator's hints, the
// integer and range refusals); they stand in the table all the same, so that no window keeps a
// text of its own.
#include <initializer_list>
#include <string>
#include <string_view>

namespace launcher {

enum class Language { English, Japanese };

enum class TextId {
    // The main window.
    FileNameLabel,
    OutputPdf,
    Refer,
    Browse,
    ShowModelAction,
    ShowModelButton,
    Exit,
    ApplicationLabel,
    LicenseLabel,
    CallsignLabel,
    SelectFile,
    FilterZip,
    FilterXml,
    // The model-table dialog.
    ModelTableCaption,
    Ok,
    Cancel,
    ColumnUnitNo,
    ColumnModel,
    ColumnComment,
    NavFirst,
    NavPrior,
    NavNext,
    NavLast,
    NavInsert,
    NavDelete,
    NavEdit,
    NavPost,
    NavCancel,
    DeleteQuestion,
    // Notices and refusals.
    ConfirmCaption,
    FileNotFound,
    PdfNotFound,
    ConverterNotFound,
    StartFailed,
    NotAnInteger,
    OutOfRange,
    // What went wrong and what to do.
    ErrorNumbered,
    ErrorWhat1,
    ErrorWhat2,
    ErrorWhat3,
    ErrorWhat4,
    ErrorWhat5,
    ErrorWhat6,
    ErrorWhat7,
    Advice1,
    Advice2,
    Advice3,
    Advice4,
    Advice5,
    Advice6,
    Advice7,
    ConverterExit,
    ConverterCrash,
    UndecodableSettings,
    ReasonUndecodable,
    ReasonProtected,
    ReasonReadOnlyDisk,
    ReasonDiskFull,
    ReasonSystem,
    ModelTableSaveFailed,
    ModelTableSaveAdvice,
    WindowStateSaveFailed,
    // The command line.
    Usage,
    UnknownOption,
    OneFileAtATime,
    EmptyFileName,
    Count
};

// The text in the language.
std::string_view Tr(TextId id, Language language);

// The pattern with %1 to %9 replaced by the arguments in order; a number without an argument
// stays as it is.
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> arguments);

}  // namespace launcher
