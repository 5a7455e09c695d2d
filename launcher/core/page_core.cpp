/*
 * Carries out the browser page's decisions on top of MainCore. Each page event runs through
 * Guarded, which clears the status line and turns any thrown std::exception into the main window's
 * error notice. Each event ends in With, which joins the main window's display with the page's own
 * state: the shown PDF, the status line, the storage note and the notice. Conversions pass through
 * Converted, which picks the PDF to show and saves the window's state. The model dialog lives in
 * dialog_ and editor_: ShowModel sets both, CloseModel clears both, and View and ModelEvent return
 * empty views while editor_ is empty.
 */
#include "page_core.h"

#include <exception>

#include "model_dialog_design.h"
#include "path_names.h"
#include "text_rules.h"

namespace launcher {

// Trims blanks and folds case first, so " JA-jp" gives Japanese. "jab" does not, because only "ja"
// itself or "ja" followed by "-" or "_" matches.
Language PageLanguage(std::string_view browserLanguage) {
    std::string tag = FoldCase(TrimBlanks(browserLanguage));
    return tag == "ja" || tag.starts_with("ja-") || tag.starts_with("ja_") ? Language::Japanese : Language::English;
}

std::string_view PageLanguageTag(Language language) { return language == Language::Japanese ? "ja" : "en"; }

// texts gets every PageText first, in enumeration order, and then the shared window texts.
// navigator and columns follow the dialog's design tables in their own order.
PageDesign PageDesignFor(Language language) {
    PageDesign design;
    design.lang = PageLanguageTag(language);
    for (int i = 0; i < static_cast<int>(PageText::Count); ++i) {
        auto text = static_cast<PageText>(i);
        design.texts.emplace_back(PageTextName(text), std::string(PageTr(text, language)));
    }
    // What the page shows as the windows do, in the windows' words.
    constexpr std::pair<std::string_view, TextId> kShared[] = {
        {"OutputPdf", TextId::OutputPdf},
        {"ModelTableCaption", TextId::ModelTableCaption},
        {"Ok", TextId::Ok},
        {"Cancel", TextId::Cancel},
        {"ConfirmCaption", TextId::ConfirmCaption},
        {"DeleteQuestion", TextId::DeleteQuestion},
    };
    for (const auto& [name, id] : kShared) design.texts.emplace_back(name, std::string(Tr(id, language)));
    for (const model_dialog::NavigatorButton& b : model_dialog::kNavigatorButtons)
        design.navigator.push_back({b.glyph, std::string(Tr(b.hint, language))});
    for (const model_dialog::GridColumn& c : model_dialog::kColumns)
        design.columns.push_back({std::string(Tr(c.title, language)), c.width, c.align == model_dialog::Align::Centre});
    design.currentRowMark = model_dialog::kCurrentRowMark;
    for (const main_window::FileFilter& f : main_window::kFilters) {
        // The patterns are joined by commas with none in front: two filters give ".zip,.xml".
        if (!design.accept.empty()) design.accept += ',';
        design.accept += f.pattern.substr(f.pattern.find('.'));  // "*.zip" -> ".zip"
    }
    return design;
}

PageCore::PageCore(System& system, PageFiles& files, Language language)
    : system_(system), files_(files), language_(language), main_(system, language) {}

PageDisplay PageCore::Display() const { return With(std::nullopt); }

// The page state is built afresh on each call from main_ and the page's members. The notice is
// moved in, so only this display carries it.
PageDisplay PageCore::With(std::optional<Notice> notice) const {
    PageDisplay d;
    d.main = main_.Display();
    d.fileName = FileNamePart(main_.DFileName());
    // A file remembered from an earlier visit is only a name: the browser gave the page its bytes
    // then, not now.
    d.convertAgainEnabled = d.main.browseEnabled && system_.IsFile(main_.DFileName());
    d.pdf = pdf_;
    d.pdfName = FileNamePart(pdf_);
    d.pdfSave = Format(PageTr(PageText::DownloadPdf, language_), {d.pdfName});
    d.status = status_;
    d.storageNote = storageNote_;
    d.notice = std::move(notice);
    return d;
}

// Clearing status_ first means a line from an earlier event never outlives the next one; a handler
// sets it again when it needs it. Any state a handler changed before it threw stays changed, and
// the error box shows the exception's text.
PageDisplay PageCore::Guarded(const std::function<PageDisplay()>& handler) {
    status_.clear();
    try {
        return handler();
    } catch (const std::exception& e) {
        return With(main_.ErrorNotice(e.what()));
    }
}

PageDisplay PageCore::Start(bool settingsKept) {
    // When the browser keeps nothing, the note explains it; when settings are kept, the note is
    // empty.
    storageNote_ = settingsKept ? std::string() : std::string(PageTr(PageText::StorageInMemory, language_));
    return Guarded([&] {
        // Runs before FormCreate, so the window's start finds the settings file that
        // SettleSettings provides.
        files_.SettleSettings();
        return With(main_.FormCreate(Size{}).notice);
    });
}

// FormClose gets no size; any notice it returns is passed back for the caller to show.
std::optional<Notice> PageCore::KeepWindowState() { return main_.FormClose(std::nullopt); }

PageDisplay PageCore::Converted(std::optional<Notice> notice) {
    // A PDF of an earlier conversion must not stand there as if it were this one's.
    pdf_ = !notice && system_.IsFile(main_.PFileName()) ? main_.PFileName() : std::string();
    std::optional<Notice> kept = KeepWindowState();
    // The conversion's notice wins over one from saving the state; with neither, no box is shown.
    return With(notice ? notice : kept);
}

PageDisplay PageCore::Choose(const std::string& incoming) {
    // KeepChosen runs first, and the path it returns is what ReferFile converts.
    return Guarded([&] { return Converted(main_.ReferFile(files_.KeepChosen(incoming)).notice); });
}

PageDisplay PageCore::Drop(const std::vector<DraggedItem>& items) {
    return Guarded([&] {
        std::optional<std::string> target = main_.DropTarget(items);
        // When there is no drop target, the incoming files are discarded and the refusal goes to
        // the status line, not to a box.
        if (!target) {
            files_.DiscardIncoming();
            status_ = PageTr(PageText::DropRefused, language_);
            return Display();
        }
        // The kept copy goes to Drop as a single item. No answer means nothing is converted. A
        // notice from the drop itself is shown without converting; otherwise ConvertChosenFile
        // runs.
        std::optional<Answer> taken = main_.Drop({{files_.KeepChosen(*target), true}});
        if (!taken) return Display();
        if (taken->notice) return Converted(taken->notice);
        return Converted(main_.ConvertChosenFile().notice);
    });
}

PageDisplay PageCore::ConvertAgain() {
    return Guarded([&] { return Converted(main_.actBrowseExecute().notice); });
}

PageDisplay PageCore::SetPdfBeside(bool ticked) {
    return Guarded([&] {
        main_.cbxPDFClick(ticked);
        return With(KeepWindowState());
    });
}

std::string PageCore::SettingsName() const { return std::string(cIniName); }

PageDisplay PageCore::Import(const std::string& incoming) {
    PageDisplay shown = Guarded([&] {
        const std::string name = FileNamePart(incoming);
        auto refused = [&](PageText text, std::string said = {}) {
            // The converter's own words stand apart as the detail, as in the error box of a conversion.
            return With(main_.ErrorNotice(
                Notice(NoticeKind::Error, "", Format(PageTr(text, language_), {name}), "", std::move(said))));
        };
        // Each check returns before the settings file is written: readable, then decodable as an
        // ini file, then accepted by the converter. A refused file therefore leaves the settings
        // as they were.
        std::optional<std::string> bytes = system_.ReadSettings(incoming);
        if (!bytes) return refused(PageText::ImportUnreadable);
        std::optional<TMemIniFile> ini = TMemIniFile::FromBytes(*bytes);
        if (!ini) return refused(PageText::ImportUndecodable);
        if (std::optional<std::string> said = files_.ConverterRefuses(incoming))
            return refused(PageText::ImportRefused, *said);
        // Byte for byte as it came: the converter rewrites it in its own form at the next conversion.
        system_.UpdateSettings(SettingsPath(), [&](const std::optional<std::string>&) { return *bytes; });
        // The chosen file stays chosen; what the imported file recorded about it shows.
        main_.SetDFileName(main_.DFileName());
        // PDFOut counts as ticked when the imported file does not record it.
        main_.cbxPDFClick(ini->ReadBool("main", "PDFOut", true));
        status_ = Format(PageTr(PageText::Imported, language_), {name});
        return Display();
    });
    // Runs after Guarded has returned, so the incoming file goes whether the import worked, was
    // refused or threw.
    files_.DiscardIncoming();
    return shown;
}

ModelView PageCore::View() const {
    ModelView v;
    // With no editor, the view stays at its defaults: not open and no rows.
    if (!editor_) return v;
    v.open = true;
    v.license = dialog_->license;
    v.display = editor_->Display();
    const ModelTable& table = editor_->Table();
    for (int r = 0; r < table.RowCount(); ++r) {
        auto& row = v.rows.emplace_back();
        for (int c = 0; c < ModelTable::ColumnCount; ++c) row[c] = table.CellText(r, ModelTable::Column(c));
    }
    return v;
}

ModelView PageCore::ShowModel() {
    status_.clear();
    // Any dialog already open is closed first, so a second Show Model starts a new editor.
    CloseModel();
    ModelDialogStart start = main_.actShowModelExecute();
    if (start.refused) {
        ModelView v;
        v.notice = start.refused;
        return v;
    }
    // dialog_ must be set before View runs, because View reads dialog_->license.
    dialog_ = std::move(start);
    editor_.emplace(main_.Models(), language_, dialog_->errorNotice, dialog_->save);
    return View();
}

ModelView PageCore::ModelEvent(const std::function<ModelDisplay(ModelEditor&)>& event) {
    if (!editor_) return {};
    ModelDisplay answer = event(*editor_);
    // An accepted event (Ok's save) closes the dialog and returns a view that is not open. The
    // status line names the licence that was saved.
    if (answer.accepted) {
        status_ = Format(PageTr(PageText::ModelSaved, language_), {dialog_->license});
        CloseModel();
        return {};
    }
    ModelView v = View();
    // The display the event returned replaces the editor's own, so what the event produced is what
    // the page draws.
    v.display = std::move(answer);
    return v;
}

bool PageCore::ModelCellAccepts(std::string_view text) const {
    if (!editor_) return false;
    // Text is accepted only while a cell editor is open; CellAccepts then judges it against that
    // editor.
    std::optional<CellEditor> open = editor_->Display().editor;
    return open && CellAccepts(*open, text);
}

void PageCore::CloseModel() {
    editor_.reset();
    dialog_.reset();
}

}  // namespace launcher
