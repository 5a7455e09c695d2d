#pragma once
// A licence's model table: per numbered equipment unit, the model name and a comment that the
// converter prints above the unit's block. Rows are always kept in ascending unit-number order
// (rows without a number first); two rows may carry the same number.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace launcher {

class TMemIniFile;

struct ModelRow {
    std::optional<std::uint16_t> unitNo;  // empty: the user has not numbered the row yet
    std::string model;
    std::string comment;
    bool operator==(const ModelRow&) const = default;
};

constexpr int kModelTextMax = 32;                                      // characters the grid lets one type
constexpr int kUnitNoWidth = 6, kModelWidth = 32, kCommentWidth = 32;  // display widths

// A unit number typed or stored as text: empty text (blanks aside) gives an empty number. Throws
// LauncherError with the invalid-integer or the range message.
std::optional<std::uint16_t> ParseUnitNo(std::string_view text);

// The table stored in section `license` (rows in the order the section lists its "unit" keys).
// Throws LauncherError at the first key whose number is no integer or out of range.
std::vector<ModelRow> ReadModelSection(const TMemIniFile& ini, std::string_view license);
// Replaces section `license` by the rows: "unit"N for every row numbered above 0 in ascending
// order, each followed by "comment"N when the comment is not empty. No such row: no section.
void WriteModelSection(TMemIniFile& ini, std::string_view license, const std::vector<ModelRow>& rows);

class ModelTable {
public:
    enum Column { ColUnitNo, ColModel, ColComment, ColumnCount };

    void Clear() { rows_.clear(); }
    // Replaces all rows at once, put in unit-number order (rows of one number keep their order).
    void SetRows(std::vector<ModelRow> rows);
    // Inserts the row after the rows with the same number; returns its position.
    int Append(const ModelRow& row);
    void Remove(int row);
    const std::vector<ModelRow>& Rows() const { return rows_; }
    int RowCount() const { return static_cast<int>(rows_.size()); }

    std::string CellText(int row, Column column) const;
    // Where the row would stand with this number, counted without the row itself.
    int PositionFor(const std::optional<std::uint16_t>& unitNo, int row) const;
    // Renumbers the row and moves it to its place; returns the new position.
    int SetUnitNo(int row, const std::optional<std::uint16_t>& unitNo);
    // Puts other contents in the row and moves it to the place of its number; returns the new
    // position.
    int Replace(int row, ModelRow value);
    // Stores a model or comment; the blanks around it go, as the settings file would drop them.
    void SetText(int row, Column column, std::string_view text);

private:
    std::vector<ModelRow> rows_;
};

// The record navigator's buttons, left to right.
enum class NavButton { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Count };

// Which buttons work: moving needs somewhere to go, Post and Cancel an edit in progress.
struct NavigatorState {
    bool enabled[static_cast<int>(NavButton::Count)] = {};
    bool operator[](NavButton b) const { return enabled[static_cast<int>(b)]; }
};
NavigatorState NavigatorFor(int rows, int current, bool editing);
// The row that First, Prior, Next or Last moves to.
int RowAfter(NavButton button, int rows, int current);

}  // namespace launcher
