/*
 * Reads a licence's section of the settings file into rows of unit number, model and comment, and
 * writes them back. Reading pairs each key starting with "unit" with the "comment" key of the same
 * number. Writing erases the section and writes the rows again in number order. ModelTable keeps
 * its rows sorted on every change by placing a row after all rows of an equal or lower sort key.
 * NavigatorFor and RowAfter derive the navigator's buttons and moves from the row count and the
 * current row.
 */
#include "model_table.h"

#include <algorithm>
#include <unordered_map>

#include "memini.h"
#include "notices.h"
#include "text_rules.h"
#include "texts.h"

namespace launcher {
namespace {

constexpr std::string_view kUnitNoField = "UnitNo";
constexpr std::size_t kKeyNumberMax = 256;  // characters of a key's number shown in a refusal

// No number gives 0, and number n gives n + 1, so blank rows sort before 0. The largest, 65535,
// gives 65536, which still fits an int.
int SortKey(const std::optional<std::uint16_t>& unitNo) { return unitNo ? *unitNo + 1 : 0; }

bool ByNumber(const ModelRow& a, const ModelRow& b) { return SortKey(a.unitNo) < SortKey(b.unitNo); }

// The refusals are the platform's own messages, Japanese in either language.
std::uint16_t UnitNoFromText(std::string_view text) {
    int v = 0;
    // Both refusals throw LauncherError with the message text; ParseUnitNo and ReadModelSection
    // pass it on to their callers.
    if (!ParseInteger(text, v)) throw LauncherError(Format(Tr(TextId::NotAnInteger, Language::Japanese), {text}));
    if (v < 0 || v > 65535)
        throw LauncherError(
            Format(Tr(TextId::OutOfRange, Language::Japanese), {std::to_string(v), kUnitNoField, "0", "65535"}));
    return static_cast<std::uint16_t>(v);
}

// Every "unit" in any letter case replaced by "comment": unit3 pairs with comment3.
std::string CommentKeyOf(std::string_view unitKey) {
    std::string out;
    // Replaced left to right without overlap, so "unit3" gives "comment3" and "UnitUNIT7" gives
    // "commentcomment7".
    for (std::size_t at = 0; at < unitKey.size();) {
        if (at + 4 <= unitKey.size() && EqualNoCase(unitKey.substr(at, 4), "unit")) {
            out += "comment";
            at += 4;
        } else {
            out += unitKey[at++];
        }
    }
    return out;
}

}  // namespace

std::optional<std::uint16_t> ParseUnitNo(std::string_view text) {
    // Blanks around the text are ignored. An empty or blank text means a row without a number, not
    // a refusal.
    std::string_view t = TrimBlanks(text);
    if (t.empty()) return std::nullopt;
    return UnitNoFromText(t);
}

std::vector<ModelRow> ReadModelSection(const TMemIniFile& ini, std::string_view license) {
    std::vector<IniLine> units;
    // The first value of each key, found by its folded spelling: a table of 65,535 units must not
    // be searched once per unit.
    std::unordered_map<std::string, std::string> models, comments;
    // A line without "=" has an empty name and matches neither prefix.
    for (IniLine& line : ini.ReadSectionValues(license)) {
        // Only the spellings the launcher writes itself count: "Unit1" is somebody else's key.
        if (line.first.starts_with("unit"))
            units.push_back(std::move(line));
        else if (line.first.starts_with("comm"))
            comments.emplace(FoldCase(line.first), line.second);
    }
    // Each unit line becomes a row, but its model is the first value among keys that fold alike.
    // For example, "unit3" in both [Lic] and [LIC] gives two rows, both with the first section's
    // model.
    for (const IniLine& unit : units) models.emplace(FoldCase(unit.first), unit.second);
    std::vector<ModelRow> rows;
    rows.reserve(units.size());
    for (const IniLine& unit : units) {
        ModelRow row;
        // The number is the text after "unit", cut to kKeyNumberMax characters for the message. A
        // key such as "unitx" throws, and so refuses the whole section.
        row.unitNo = UnitNoFromText(FirstCharacters(std::string_view(unit.first).substr(4), kKeyNumberMax));
        row.model = models[FoldCase(unit.first)];
        auto comment = comments.find(FoldCase(CommentKeyOf(unit.first)));
        if (comment != comments.end()) row.comment = comment->second;
        rows.push_back(std::move(row));
    }
    return rows;
}

// Every spelling of the section is erased first, so rows without numbers leave no section at all.
// Rows without a number, or numbered 0, are skipped. For two rows of one number, the stable sort
// keeps their order, and the later row's model overwrites the earlier one's.
void WriteModelSection(TMemIniFile& ini, std::string_view license, const std::vector<ModelRow>& rows) {
    ini.EraseSection(license);
    std::vector<ModelRow> sorted = rows;
    std::stable_sort(sorted.begin(), sorted.end(), ByNumber);
    for (const ModelRow& row : sorted) {
        int n = row.unitNo.value_or(0);
        if (n <= 0) continue;
        ini.WriteString(license, "unit" + std::to_string(n), row.model);
        if (!row.comment.empty()) ini.WriteString(license, "comment" + std::to_string(n), row.comment);
    }
}

void ModelTable::SetRows(std::vector<ModelRow> rows) {
    std::stable_sort(rows.begin(), rows.end(), ByNumber);
    rows_ = std::move(rows);
}

// Counts the rows other than `skip` whose key is at or below the given one, so a row goes after
// all rows of its number. For example, rows blank, 3, 5, 5, 9 and a new 5 give 4. With `skip`, the
// count is the index in the table without that row.
int ModelTable::PositionFor(const std::optional<std::uint16_t>& unitNo, int skip) const {
    int key = SortKey(unitNo);
    int pos = 0;
    for (int i = 0; i < RowCount(); ++i)
        if (i != skip && SortKey(rows_[static_cast<std::size_t>(i)].unitNo) <= key) ++pos;
    return pos;
}

int ModelTable::Append(const ModelRow& row) {
    int pos = PositionFor(row.unitNo, -1);
    rows_.insert(rows_.begin() + pos, row);
    return pos;
}

void ModelTable::Remove(int row) {
    if (row >= 0 && row < RowCount()) rows_.erase(rows_.begin() + row);
}

// A row without a number shows as empty text, and so does a row outside the table.
std::string ModelTable::CellText(int row, Column column) const {
    if (row < 0 || row >= RowCount()) return {};
    const ModelRow& r = rows_[static_cast<std::size_t>(row)];
    switch (column) {
    case ColUnitNo: return r.unitNo ? std::to_string(*r.unitNo) : std::string();
    case ColModel: return r.model;
    case ColComment: return r.comment;
    case ColumnCount: break;
    }
    return {};
}

int ModelTable::SetUnitNo(int row, const std::optional<std::uint16_t>& unitNo) {
    ModelRow renumbered = rows_[static_cast<std::size_t>(row)];
    renumbered.unitNo = unitNo;
    return Replace(row, std::move(renumbered));
}

// `row` must lie within the table. The position is counted without the row, then the row is erased
// and inserted there, and that position is returned.
int ModelTable::Replace(int row, ModelRow value) {
    int pos = PositionFor(value.unitNo, row);
    rows_.erase(rows_.begin() + row);
    rows_.insert(rows_.begin() + pos, std::move(value));
    return pos;
}

// Any column but ColModel writes the comment, and the text is trimmed.
void ModelTable::SetText(int row, Column column, std::string_view text) {
    ModelRow& r = rows_[static_cast<std::size_t>(row)];
    (column == ColModel ? r.model : r.comment) = std::string(TrimBlanks(text));
}

// With no current row (-1), First and Prior are off, and Next and Last are on whenever there are
// rows. Insert is always on. Edit is on only outside an edit, Post and Cancel only inside one.
NavigatorState NavigatorFor(int rows, int current, bool editing) {
    NavigatorState s;
    auto set = [&](NavButton b, bool on) { s.enabled[static_cast<int>(b)] = on; };
    set(NavButton::First, rows > 0 && current > 0);
    set(NavButton::Prior, rows > 0 && current > 0);
    set(NavButton::Next, rows > 0 && current < rows - 1);
    set(NavButton::Last, rows > 0 && current < rows - 1);
    set(NavButton::Insert, true);
    set(NavButton::Delete, rows > 0);
    set(NavButton::Edit, rows > 0 && !editing);
    set(NavButton::Post, editing);
    set(NavButton::Cancel, editing);
    return s;
}

// Clamped to the table, so Next on the last of five rows stays at 4. Any other button keeps the
// current row.
int RowAfter(NavButton button, int rows, int current) {
    switch (button) {
    case NavButton::First: return 0;
    case NavButton::Prior: return std::max(current - 1, 0);
    case NavButton::Next: return std::min(current + 1, rows - 1);
    case NavButton::Last: return rows - 1;
    default: return current;
    }
}

}  // namespace launcher
