// The page's module: the launcher's core for a page over the browser's system, as functions the
// page's script calls by name. Each answers with the JSON of what the page is to show; the text
// lives until the next call.
#include <emscripten/emscripten.h>

#include <exception>
#include <optional>
#include <sstream>
#include <string>

#include "json_writer.h"
#include "page_json.h"
#include "web_system.h"

namespace {

web::WebSystem& System() {
    static web::WebSystem system;
    return system;
}

std::optional<launcher::PageCore>& Core() {
    static std::optional<launcher::PageCore> core;
    return core;
}

const char* Answer(std::string json) {
    static std::string kept;
    kept = std::move(json);
    return kept.c_str();
}

const char* Model(launcher::ModelDisplay (launcher::ModelEditor::*event)()) {
    return Answer(web::ToJson(Core()->ModelEvent([&](launcher::ModelEditor& e) { return (e.*event)(); })));
}

}  // namespace

extern "C" {

// The page opened: its installation data (the pack at packPath) unpacked and the core made in the
// browser's language. Answers with the page's texts and design, or {"failed": why}.
EMSCRIPTEN_KEEPALIVE const char* page_open(const char* packPath, const char* browserLanguage) {
    try {
        System().Prepare(packPath);
        launcher::Language language = launcher::PageLanguage(browserLanguage);
        Core().emplace(System(), System(), language);
        return Answer(web::ToJson(launcher::PageDesignFor(language)));
    } catch (const std::exception& e) {
        web::JsonWriter w;
        w.BeginObject().Key("failed").String(e.what()).EndObject();
        return Answer(w.Text());
    }
}

EMSCRIPTEN_KEEPALIVE const char* page_incoming_folder() { return Answer(System().IncomingFolder()); }
// The licences of what the page holds, one text file each, which the page lists.
EMSCRIPTEN_KEEPALIVE const char* page_licences_folder() {
    return Answer(std::string(web::WebSystem::kInstalled) + "/licences");
}

// Open while the script holds the browser's lock with the kept settings in place.
EMSCRIPTEN_KEEPALIVE void page_session(int open) { System().SetSession(open != 0); }

EMSCRIPTEN_KEEPALIVE const char* page_start(int settingsKept) {
    return Answer(web::ToJson(Core()->Start(settingsKept != 0)));
}

EMSCRIPTEN_KEEPALIVE const char* page_display() { return Answer(web::ToJson(Core()->Display())); }

EMSCRIPTEN_KEEPALIVE const char* page_choose(const char* incoming) {
    return Answer(web::ToJson(Core()->Choose(incoming)));
}

// A drop: the dropped files, written into the incoming folder, one path a line, and how many of
// the dropped items were something else.
EMSCRIPTEN_KEEPALIVE const char* page_drop(const char* paths, int others) {
    std::vector<launcher::DraggedItem> items;
    std::istringstream lines(paths);
    for (std::string path; std::getline(lines, path);)
        if (!path.empty()) items.push_back({path, true});
    for (int i = 0; i < others; ++i) items.push_back({});
    return Answer(web::ToJson(Core()->Drop(items)));
}

EMSCRIPTEN_KEEPALIVE const char* page_convert_again() { return Answer(web::ToJson(Core()->ConvertAgain())); }

EMSCRIPTEN_KEEPALIVE const char* page_pdf_beside(int ticked) {
    return Answer(web::ToJson(Core()->SetPdfBeside(ticked != 0)));
}

EMSCRIPTEN_KEEPALIVE const char* page_import(const char* incoming) {
    return Answer(web::ToJson(Core()->Import(incoming)));
}

// The settings file to export: {"path": in the page's files, "name": to save it under}.
EMSCRIPTEN_KEEPALIVE const char* page_settings_file() {
    web::JsonWriter w;
    w.BeginObject().Key("path").String(System().SettingsPath()).Key("name").String(Core()->SettingsName()).EndObject();
    return Answer(w.Text());
}

EMSCRIPTEN_KEEPALIVE const char* page_model_show() { return Answer(web::ToJson(Core()->ShowModel())); }

EMSCRIPTEN_KEEPALIVE const char* page_model_button(int button) {
    return Answer(web::ToJson(Core()->ModelEvent(
        [&](launcher::ModelEditor& e) { return e.DBNavigator1Click(static_cast<launcher::NavButton>(button)); })));
}

EMSCRIPTEN_KEEPALIVE const char* page_model_select(int row, int column) {
    return Answer(web::ToJson(Core()->ModelEvent([&](launcher::ModelEditor& e) { return e.SelectCell(row, column); })));
}

EMSCRIPTEN_KEEPALIVE const char* page_model_open(int row, int column) {
    return Answer(web::ToJson(Core()->ModelEvent([&](launcher::ModelEditor& e) { return e.OpenCell(row, column); })));
}

EMSCRIPTEN_KEEPALIVE const char* page_model_edit(const char* text) {
    return Answer(web::ToJson(Core()->ModelEvent([&](launcher::ModelEditor& e) {
        e.EditText(text);
        return e.Display();
    })));
}

EMSCRIPTEN_KEEPALIVE int page_model_accepts(const char* text) { return Core()->ModelCellAccepts(text) ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE const char* page_model_store() { return Model(&launcher::ModelEditor::StoreCell); }
EMSCRIPTEN_KEEPALIVE const char* page_model_leave() { return Model(&launcher::ModelEditor::LeaveCell); }
EMSCRIPTEN_KEEPALIVE const char* page_model_close_cell() { return Model(&launcher::ModelEditor::CloseCell); }
EMSCRIPTEN_KEEPALIVE const char* page_model_ok() { return Model(&launcher::ModelEditor::btnOkClick); }

EMSCRIPTEN_KEEPALIVE const char* page_model_tab(int backwards) {
    return Answer(web::ToJson(Core()->ModelEvent([&](launcher::ModelEditor& e) { return e.TabCell(backwards != 0); })));
}

EMSCRIPTEN_KEEPALIVE const char* page_model_answer(int ok) {
    return Answer(web::ToJson(Core()->ModelEvent([&](launcher::ModelEditor& e) { return e.AnswerQuestion(ok != 0); })));
}

EMSCRIPTEN_KEEPALIVE void page_model_cancel() { Core()->CloseModel(); }
}
