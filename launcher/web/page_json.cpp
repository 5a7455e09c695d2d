/*
 * Turns the core's answers into the JSON the page draws. Each ToJson writes one object with fixed
 * keys through a JsonWriter, and the shared Write helpers put a notice or a model display inside
 * it. An absent optional part is written as null, so the script always finds every key.
 */
#include "page_json.h"

#include "json_writer.h"

namespace web {
namespace {

// A missing notice is null; any kind other than Error is written as "confirm".
void Write(JsonWriter& w, const std::optional<launcher::Notice>& notice) {
    if (!notice) {
        w.Null();
        return;
    }
    w.BeginObject();
    w.Key("kind").String(notice->kind == launcher::NoticeKind::Error ? "error" : "confirm");
    w.Key("title").String(notice->title);
    // In parts (what happened, what to do, the program's own words): the page lays them out as paragraphs.
    w.Key("text").String(notice->text);
    w.Key("advice").String(notice->advice);
    w.Key("detail").String(notice->detail);
    w.EndObject();
}

// The navigator array holds one boolean per entry of navigator.enabled, in its order; editor and
// question are each an object or null.
void Write(JsonWriter& w, const launcher::ModelDisplay& d) {
    w.BeginObject();
    w.Key("currentRow").Int(d.currentRow);
    w.Key("currentColumn").Int(d.currentColumn);
    w.Key("editing").Bool(d.editing);
    w.Key("navigator").BeginArray();
    for (bool enabled : d.navigator.enabled) w.Bool(enabled);
    w.EndArray();
    w.Key("editor");
    if (d.editor) {
        w.BeginObject();
        w.Key("row").Int(d.editor->row);
        w.Key("column").Int(d.editor->column);
        w.Key("text").String(d.editor->text);
        w.Key("maxLength").Int(d.editor->maxLength);
        w.Key("opening").Int(d.editor->opening);
        w.EndObject();
    } else {
        w.Null();
    }
    w.Key("notice");
    Write(w, d.notice);
    w.Key("question");
    if (d.question) {
        w.BeginObject();
        w.Key("title").String(d.question->title);
        w.Key("text").String(d.question->text);
        w.EndObject();
    } else {
        w.Null();
    }
    w.EndObject();
}

}  // namespace

// The key chooseEnabled carries main.referEnabled; every other key has its field's name.
std::string ToJson(const launcher::PageDisplay& d) {
    JsonWriter w;
    w.BeginObject();
    w.Key("caption").String(d.main.caption);
    w.Key("fileName").String(d.fileName);
    w.Key("application").String(d.main.application);
    w.Key("license").String(d.main.license);
    w.Key("callsign").String(d.main.callsign);
    w.Key("versionLine").String(d.main.versionLine);
    w.Key("pdfBeside").Bool(d.main.pdfBeside);
    w.Key("chooseEnabled").Bool(d.main.referEnabled);
    w.Key("convertAgainEnabled").Bool(d.convertAgainEnabled);
    w.Key("showModelEnabled").Bool(d.main.showModelEnabled);
    w.Key("pdfBoxEnabled").Bool(d.main.pdfBoxEnabled);
    w.Key("pdf").String(d.pdf);
    w.Key("pdfName").String(d.pdfName);
    w.Key("pdfSave").String(d.pdfSave);
    w.Key("status").String(d.status);
    w.Key("storageNote").String(d.storageNote);
    w.Key("notice");
    Write(w, d.notice);
    w.EndObject();
    return w.Text();
}

// Rows become an array of arrays of strings, one inner array per row with its cells in order; the
// model display and a notice follow.
std::string ToJson(const launcher::ModelView& v) {
    JsonWriter w;
    w.BeginObject();
    w.Key("open").Bool(v.open);
    w.Key("license").String(v.license);
    w.Key("rows").BeginArray();
    for (const auto& row : v.rows) {
        w.BeginArray();
        for (const std::string& cell : row) w.String(cell);
        w.EndArray();
    }
    w.EndArray();
    w.Key("display");
    Write(w, v.display);
    w.Key("notice");
    Write(w, v.notice);
    w.EndObject();
    return w.Text();
}

std::string ToJson(const launcher::PageDesign& design) {
    JsonWriter w;
    w.BeginObject();
    w.Key("lang").String(design.lang);
    w.Key("texts").BeginObject();
    // Each text becomes a key of its own in the texts object, in the order design.texts yields
    // them.
    for (const auto& [name, text] : design.texts) w.Key(name).String(text);
    w.EndObject();
    w.Key("navigator").BeginArray();
    // Navigator buttons and columns become arrays of objects in their stored order.
    for (const auto& b : design.navigator) {
        w.BeginObject();
        w.Key("glyph").String(b.glyph);
        w.Key("hint").String(b.hint);
        w.EndObject();
    }
    w.EndArray();
    w.Key("columns").BeginArray();
    for (const auto& c : design.columns) {
        w.BeginObject();
        w.Key("title").String(c.title);
        w.Key("width").Int(c.width);
        w.Key("centred").Bool(c.centred);
        w.EndObject();
    }
    w.EndArray();
    w.Key("currentRowMark").String(design.currentRowMark);
    w.Key("accept").String(design.accept);
    w.EndObject();
    return w.Text();
}

}  // namespace web
