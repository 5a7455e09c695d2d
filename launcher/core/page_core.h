#pragma once
// What the browser page decides, over the main window's core: it shows what the main window
// shows, and what a page adds to it: the PDF it shows and the name it is saved under, whether the
// chosen file is still in the page to be converted again, the model-table dialog, and a settings
// file imported or exported. The page's script turns its events into calls here and draws what
// comes back; it decides nothing itself.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "main_core.h"
#include "model_editor.h"
#include "page_texts.h"

namespace launcher {

// The page's language from the browser's ("ja-JP"): Japanese for Japanese, English otherwise.
Language PageLanguage(std::string_view browserLanguage);
// The language as a page names it in its lang attribute.
std::string_view PageLanguageTag(Language language);

// What a page needs of the browser besides launcher::System. A file the browser hands the page
// (chosen, dropped or imported) is first written into IncomingFolder(); the core then says what
// becomes of it.
class PageFiles {
public:
    virtual ~PageFiles() = default;
    virtual std::string IncomingFolder() const = 0;
    // The installation's settings file where there is none yet, as a desktop's first start has
    // it, and the installation's codes a file lacks added to it, as the desktop's start scripts do.
    virtual void SettleSettings() = 0;
    // The incoming file becomes the chosen one, kept where the page keeps it; the file chosen
    // before it and its PDFs go. Returns where it is kept.
    virtual std::string KeepChosen(const std::string& incoming) = 0;
    // Whatever is still in the incoming folder goes.
    virtual void DiscardIncoming() = 0;
    // Nothing when the converter reads the settings file at the path; otherwise what it said.
    virtual std::optional<std::string> ConverterRefuses(const std::string& settingsPath) = 0;
};

// What the page shows besides the model-table dialog.
struct PageDisplay {
    MainDisplay main;
    std::string fileName;              // the chosen file as the user knows it: its name
    bool convertAgainEnabled = false;  // the chosen file is in the page (not only remembered)
    std::string pdf;                   // the PDF shown, a path in the page's files; empty: none
    std::string pdfName;               // the name it is saved under
    std::string pdfSave;               // the caption of the button that saves it
    std::string status;                // a line about the last event that needs no box
    std::string storageNote;           // why the settings will not outlast the page, if they will not
    std::optional<Notice> notice;
};

// The model-table dialog while it is open.
struct ModelView {
    bool open = false;
    std::string license;
    ModelDisplay display;
    std::vector<std::array<std::string, ModelTable::ColumnCount>> rows;  // the cells' texts
    std::optional<Notice> notice;                                        // why it did not open
};

// The texts and the design the page is built with, in its language.
struct PageDesign {
    std::string_view lang;
    std::vector<std::pair<std::string_view, std::string>> texts;  // by the page's name for each
    struct NavButton {
        std::string glyph, hint;
    };
    std::vector<NavButton> navigator;
    struct Column {
        std::string title;
        int width;  // in characters
        bool centred;
    };
    std::vector<Column> columns;
    std::string currentRowMark;
    std::string accept;  // the files the page's chooser offers, as Refer's dialog filters them (".zip,.xml")
};
PageDesign PageDesignFor(Language language);

class PageCore {
public:
    PageCore(System& system, PageFiles& files, Language language);

    Language UiLanguage() const { return main_.UiLanguage(); }
    PageDisplay Display() const;

    // The page opened: the remembered file and its results, the PDF option. `settingsKept` tells
    // whether the browser keeps the settings beyond this visit.
    PageDisplay Start(bool settingsKept);
    // A file chosen with the page's file chooser (Refer) or dropped on it, now in the incoming
    // folder: taken and converted at once.
    PageDisplay Choose(const std::string& incoming);
    PageDisplay Drop(const std::vector<DraggedItem>& items);
    // Browse: the chosen file converted again, its PDF shown.
    PageDisplay ConvertAgain();
    PageDisplay SetPdfBeside(bool ticked);

    // A settings file from elsewhere replaces the page's, when both programs can read it; a
    // refused one changes nothing.
    PageDisplay Import(const std::string& incoming);
    // The page's settings file and the name it is exported under.
    const std::string& SettingsPath() const { return main_.IniPath(); }
    std::string SettingsName() const;

    // Show Model: the dialog opens on the licence's table, unless that cannot be loaded.
    ModelView ShowModel();
    // One event of the open dialog; Ok's save closes it.
    ModelView ModelEvent(const std::function<ModelDisplay(ModelEditor&)>& event);
    // What the open cell editor may hold.
    bool ModelCellAccepts(std::string_view text) const;
    // Cancel (Button1): the dialog closes, nothing saved.
    void CloseModel();

private:
    // After a conversion: its PDF shown unless it told something, the window's state kept.
    PageDisplay Converted(std::optional<Notice> notice);
    // The window's state saved as the desktop window saves it when it closes: a page has no close
    // it can wait for, so it saves whenever that state changes.
    std::optional<Notice> KeepWindowState();
    PageDisplay With(std::optional<Notice> notice) const;
    ModelView View() const;
    PageDisplay Guarded(const std::function<PageDisplay()>& handler);

    System& system_;
    PageFiles& files_;
    Language language_;
    MainCore main_;
    std::string pdf_;
    std::string status_;
    std::string storageNote_;
    std::optional<ModelDialogStart> dialog_;
    std::optional<ModelEditor> editor_;
};

}  // namespace launcher
