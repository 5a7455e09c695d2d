/*
 * Turns the model-table dialog's events into changes of a ModelTable, keeping the current row and
 * column, a row edit with the row as it was before, and an open cell editor with its opened and
 * typed text. Most events first store the open cell through StoreOpenCell, and return at once with
 * the notice when the number is refused. Afterwards Settle ends an edit that left its row
 * unchanged. Row changes go through InsertRow, RemoveRow or PutRow, which bump `revision_`, tell
 * the listener and keep every kept index on its row; With builds the display.
 */
#include "model_editor.h"

#include <algorithm>

namespace launcher {
namespace {

// Where a row stands after the row at `from` moved to `to`.
int AfterMove(int index, int from, int to) {
    // For example, a row moved from 1 to 3 takes index 1 to 3, shifts 2 and 3 up to 1 and 2, and
    // leaves 0 and 4. A move from 3 to 1 sends 1 and 2 to 2 and 3.
    if (index == from) return to;
    if (from < to && index > from && index <= to) return index - 1;
    if (from > to && index >= to && index < from) return index + 1;
    return index;
}

// The text's length as the window toolkits count it: characters beyond the BMP count twice.
int Utf16Length(std::string_view utf8) {
    // Each byte that is not a continuation byte (10xxxxxx) starts a character and counts once. A
    // lead byte of 0xF0 or more starts a four-byte sequence and counts once more. For example,
    // "a", a three-byte kanji and a four-byte emoji give 1 + 1 + 2 = 4.
    int n = 0;
    for (unsigned char c : utf8) {
        if ((c & 0xC0) != 0x80) ++n;
        if (c >= 0xF0) ++n;
    }
    return n;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Text columns take anything. A unit number takes one leading sign and then digits, so "", "+" and
// "-5" all pass; a negative number is refused only when it is stored, by the range check.
bool CellAccepts(const CellEditor& editor, std::string_view text) {
    if (!editor.unitNumber) return true;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    return std::all_of(text.begin(), text.end(), IsDigit);
}

ModelEditor::ModelEditor(ModelTable& table, Language language, ErrorBox errorBox, Save save)
    : table_(table), language_(language), errorBox_(std::move(errorBox)), save_(std::move(save)) {
    if (table_.RowCount() > 0) current_ = 0;  // the lowest unit number
}

ModelDisplay ModelEditor::Display() const { return With(std::nullopt); }

// Built from the state alone. The navigator's buttons follow from the row count, the current row
// and whether an edit is open.
ModelDisplay ModelEditor::With(std::optional<Notice> notice) const {
    ModelDisplay d;
    d.rowCount = table_.RowCount();
    d.revision = revision_;
    d.currentRow = current_;
    d.currentColumn = column_;
    d.editing = Editing();
    d.navigator = NavigatorFor(d.rowCount, current_, d.editing);
    if (cell_) {
        CellEditor e;
        e.row = cell_->row;
        e.column = cell_->column;
        e.text = cell_->typed;
        e.unitNumber = cell_->column == ModelTable::ColUnitNo;
        e.opening = cell_->opening;
        // A longer text written into the settings file by hand is not cut just by opening it.
        if (!e.unitNumber) e.maxLength = std::max(kModelTextMax, Utf16Length(cell_->openedWith));
        d.editor = e;
    }
    d.notice = std::move(notice);
    return d;
}

ModelDisplay ModelEditor::DBNavigator1Click(NavButton button) {
    switch (button) {
    case NavButton::First:
    case NavButton::Prior:
    case NavButton::Next:
    case NavButton::Last:
        // Moves are refused while the open cell holds no valid number, and an empty table moves
        // nowhere.
        if (std::optional<Notice> refused = StoreOpenCell()) return With(refused);
        if (table_.RowCount() > 0) MoveTo(RowAfter(button, table_.RowCount(), current_));
        break;
    case NavButton::Insert: {
        if (std::optional<Notice> refused = StoreOpenCell()) return With(refused);
        edit_.reset();  // the row edited so far is kept as it is
        // A blank row has no number, so it goes after any other blank rows and before every
        // numbered one.
        int at = InsertRow(ModelRow{});
        current_ = at;
        // Recorded before OpenCellAt, which would otherwise take the blank row as the row before
        // the edit; Cancel would then keep it instead of removing it. Setting current_ first makes
        // OpenCellAt's MoveTo do nothing.
        edit_ = RowEdit{at, std::nullopt};
        OpenCellAt(at, ModelTable::ColUnitNo);
        break;
    }
    case NavButton::Delete:
        // Delete neither stores nor closes the open cell here. The row goes only when
        // AnswerQuestion gets OK.
        if (current_ < 0) break;
        askingDelete_ = true;
        {
            ModelDisplay d = With(std::nullopt);
            d.question = Question{std::string(Tr(TextId::ConfirmCaption, language_)),
                                  std::string(Tr(TextId::DeleteQuestion, language_))};
            return d;
        }
    case NavButton::Edit:
        // Does nothing on an empty table, or when the editor is already open on the current cell.
        if (current_ < 0 || (cell_ && cell_->row == current_ && cell_->column == column_)) break;
        if (std::optional<Notice> refused = StoreOpenCell()) return With(refused);
        OpenCellAt(current_, column_);
        break;
    case NavButton::Post:
        if (std::optional<Notice> refused = StoreOpenCell()) return With(refused);
        edit_.reset();
        break;
    case NavButton::Cancel:
        cell_.reset();  // what was typed is dropped unstored
        if (edit_) {
            RowEdit abandoned = *edit_;
            edit_.reset();
            // The edit ends before the row is restored, so PutRow and RemoveRow carry no edit
            // along. PutRow may move the restored row back to where its old number sorts.
            if (abandoned.before)
                PutRow(abandoned.row, *abandoned.before);
            else
                RemoveRow(abandoned.row);
        }
        break;
    case NavButton::Count: break;
    }
    // Reached by every button but Delete.
    Settle();
    return With(std::nullopt);
}

ModelDisplay ModelEditor::SelectCell(int row, int column) {
    // A row outside the table changes nothing. The column is clamped, so 5 becomes the last column
    // and -1 the first.
    if (row < 0 || row >= table_.RowCount()) return With(std::nullopt);
    column = std::clamp(column, 0, ModelTable::ColumnCount - 1);
    // An editor open on this very cell stays open and unstored; an editor elsewhere is stored
    // first.
    if (cell_ && (cell_->row != row || cell_->column != column))
        if (std::optional<Notice> refused = StoreOpenCell()) return With(refused);
    MoveTo(row);
    column_ = column;
    Settle();
    return With(std::nullopt);
}

ModelDisplay ModelEditor::OpenCell(int row, int column) {
    if (row < 0 || row >= table_.RowCount()) return With(std::nullopt);
    column = std::clamp(column, 0, ModelTable::ColumnCount - 1);
    // Reopening the cell that is already open keeps what was typed.
    if (cell_ && cell_->row == row && cell_->column == column) return With(std::nullopt);
    if (std::optional<Notice> refused = StoreOpenCell()) return With(refused);
    OpenCellAt(row, column);
    return With(std::nullopt);
}

void ModelEditor::EditText(std::string text) {
    // Ignored while no cell is open.
    if (cell_) cell_->typed = std::move(text);
}

ModelDisplay ModelEditor::StoreCell() {
    // On refusal the editor stays open, since StoreOpenCell returns before closing it.
    if (std::optional<Notice> refused = StoreOpenCell()) return With(refused);
    Settle();
    return With(std::nullopt);
}

ModelDisplay ModelEditor::LeaveCell() {
    // Unlike StoreCell, the editor closes even when the text is refused; the notice is still
    // shown.
    std::optional<Notice> refused = StoreOpenCell();
    cell_.reset();
    Settle();
    return With(refused);
}

ModelDisplay ModelEditor::CloseCell() {
    cell_.reset();
    Settle();
    return With(std::nullopt);
}

ModelDisplay ModelEditor::TabCell(bool backwards) {
    if (!cell_) return With(std::nullopt);
    // Taken before storing, because storing closes the editor. Tab from the last column gives
    // ColumnCount, so no cell reopens.
    int next = cell_->column + (backwards ? -1 : 1);
    if (std::optional<Notice> refused = StoreOpenCell()) return With(refused);
    // The stored number may have moved the row; the current row went with it.
    if (next >= 0 && next < ModelTable::ColumnCount) OpenCellAt(current_, next);
    Settle();
    return With(std::nullopt);
}

ModelDisplay ModelEditor::AnswerQuestion(bool ok) {
    // The flag clears on any answer; an answer with no question pending deletes nothing.
    bool asked = askingDelete_;
    askingDelete_ = false;
    if (asked && ok && current_ >= 0) {
        cell_.reset();
        RemoveRow(current_);
        Settle();
    }
    return With(std::nullopt);
}

ModelDisplay ModelEditor::btnOkClick() {
    if (std::optional<Notice> refused = StoreOpenCell()) return With(refused);
    // The edit ends before the save, so after a failed save Cancel no longer restores the row.
    edit_.reset();
    if (save_)
        if (std::optional<Notice> failed = save_()) return With(failed);
    ModelDisplay d = With(std::nullopt);
    d.accepted = true;
    return d;
}

std::optional<Notice> ModelEditor::StoreOpenCell() {
    if (!cell_) return std::nullopt;
    const int row = cell_->row;
    const auto column = ModelTable::Column(cell_->column);
    const std::string text = cell_->typed;
    // Text as it was opened counts as no change: the editor closes without touching the table or
    // the revision.
    if (text == table_.CellText(row, column)) {
        cell_.reset();
        return std::nullopt;
    }
    // A model or comment is stored at once, trimmed by SetText; its row keeps its place.
    if (column != ModelTable::ColUnitNo) {
        cell_.reset();
        table_.SetText(row, column, text);
        ++revision_;
        if (listener_) listener_->RowChanged(row);
        return std::nullopt;
    }
    ModelRow value = table_.Rows()[static_cast<std::size_t>(row)];
    // Parsed on a copy of the row. On refusal the error box's notice is returned and the editor
    // keeps what was typed. An empty text stores a row without a number. PutRow then moves the row
    // to where its number sorts.
    try {
        value.unitNo = ParseUnitNo(text);
    } catch (const LauncherError& e) {
        return errorBox_(e.what());
    }
    cell_.reset();
    PutRow(row, value);
    return std::nullopt;
}

void ModelEditor::OpenCellAt(int row, int column) {
    MoveTo(row);
    column_ = column;
    // An edit already on this row keeps its first picture of the row. Cancel therefore goes back
    // to before the edit's first cell, not its last.
    if (!edit_ || edit_->row != row) edit_ = RowEdit{row, table_.Rows()[static_cast<std::size_t>(row)]};
    std::string text = table_.CellText(row, ModelTable::Column(column));
    // Each opening takes a new counter value, even on the same cell.
    cell_ = OpenCellState{row, column, text, text, ++openings_};
}

void ModelEditor::MoveTo(int row) {
    if (row == current_) return;
    // Leaving the row ends its edit; a fresh row that is still blank stays inserted.
    bool blankInsert = edit_ && !edit_->before && table_.Rows()[static_cast<std::size_t>(edit_->row)] == ModelRow{};
    if (!blankInsert) edit_.reset();
    current_ = row;
}

void ModelEditor::Settle() {
    // Inserted rows have no `before`, so they are never settled here.
    if (edit_ && !cell_ && edit_->before && table_.Rows()[static_cast<std::size_t>(edit_->row)] == *edit_->before)
        edit_.reset();
}

int ModelEditor::InsertRow(const ModelRow& row) {
    // Taken before Append, which computes the same position, so the listener can be told where the
    // row will go.
    int at = table_.PositionFor(row.unitNo, -1);
    if (listener_) listener_->RowInserting(at);
    table_.Append(row);
    ++revision_;
    // Indices at or after the new row move down by one. For example, current row 2 becomes 3 when
    // a row is inserted at 1; a row inserted at 3 leaves it at 2.
    auto shift = [at](int& index) {
        if (index >= at) ++index;
    };
    if (current_ >= 0) shift(current_);
    if (edit_) shift(edit_->row);
    if (cell_) shift(cell_->row);
    if (listener_) listener_->RowInserted();
    return at;
}

void ModelEditor::RemoveRow(int row) {
    if (listener_) listener_->RowRemoving(row);
    table_.Remove(row);
    ++revision_;
    // An edit or editor on the removed row ends with it; those after it move up by one.
    if (edit_) {
        if (edit_->row == row)
            edit_.reset();
        else if (edit_->row > row)
            --edit_->row;
    }
    if (cell_) {
        if (cell_->row == row)
            cell_.reset();
        else if (cell_->row > row)
            --cell_->row;
    }
    // For example, deleting the current row 2 of three keeps current_ at 2, and the clamp then
    // makes it 1. Deleting the only row leaves -1.
    if (current_ > row) --current_;
    // The row after the deleted one becomes current, or the new last row.
    current_ = std::min(current_, table_.RowCount() - 1);
    if (listener_) listener_->RowRemoved();
}

void ModelEditor::PutRow(int row, const ModelRow& value) {
    // Counted without the row itself, so it is the index the row has after Replace takes it out
    // and inserts it again.
    int to = table_.PositionFor(value.unitNo, row);
    if (to != row && listener_) listener_->RowMoving(row, to);
    table_.Replace(row, value);
    ++revision_;
    // Every kept index follows the move. For example, row 0 renumbered to stand at 2 takes
    // current_ 0 to 2, and a current_ of 2 to 1.
    current_ = AfterMove(current_, row, to);
    if (edit_) edit_->row = AfterMove(edit_->row, row, to);
    if (cell_) cell_->row = AfterMove(cell_->row, row, to);
    if (listener_) {
        if (to != row) listener_->RowMoved();
        listener_->RowChanged(to);
    }
}

}  // namespace launcher
