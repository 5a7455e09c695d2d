#pragma once
// The texts only the browser page shows, in English and in Japanese, beside the windows' own
// (texts.h), which the page uses too wherever it shows the same thing.
#include <string_view>

#include "texts.h"

namespace launcher {

enum class PageText {
    Tagline,
    Privacy,
    DropHint,
    ChooseFile,
    ConvertAgain,
    ShowModel,
    FileLabel,
    ApplicationLabel,
    LicenseLabel,
    CallsignLabel,
    PdfHeading,
    PdfFrame,
    NoPdf,
    DownloadPdf,
    OpenPdfInTab,
    SettingsHeading,
    SettingsNote,
    ExportSettings,
    ImportSettings,
    Imported,
    ImportUnreadable,
    ImportUndecodable,
    ImportRefused,
    DropRefused,
    ModelSaved,
    StorageInMemory,
    Licences,
    LicencesNote,
    NoticeOk,
    ModelGrid,
    Navigator,
    Count
};

// The name the page knows the text by, the same in every language ("Tagline").
std::string_view PageTextName(PageText text);
std::string_view PageTr(PageText text, Language language);

}  // namespace launcher
