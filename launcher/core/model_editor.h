#pragma once
// What the model-table dialog decides, without the dialog: the current cell, the row being edited
// and how it was before, the row being inserted, the cell editor and what it takes, the navigator's
// moves and which of its buttons work, Delete's question, and Ok. A dialog turns its events into
// calls here and draws the ModelDisplay it gets back.
//
// Editing works on a row, as a record: it begins when a cell editor opens on the row (by typing,
// the navigator's Edit or Insert), and a stored cell changes the table at once. The edit outlives
// the cell editor, since a click on the navigator takes the focus from the editor and so stores the
// cell before the click arrives: it lasts until Post, the navigator's Cancel, Ok, or a move to
// another row. Cancel puts the row back as it was when the edit began, and takes an inserted row
// away again. An edit that changed nothing ends with its cell editor. A fresh row that is still
// blank stays inserted even when the user moves off it, so that Cancel can still take it away.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "model_table.h"
#include "notices.h"
#include "texts.h"

namespace launcher {

// Told around every change of the table's rows, so that a view which keeps its own picture of the
// rows (an item model) moves its rows with them.
class ModelRowsListener {
public:
    virtual ~ModelRowsListener() = default;
    virtual void RowInserting(int /*at*/) {}
    virtual void RowInserted() {}
    virtual void RowRemoving(int /*row*/) {}
    virtual void RowRemoved() {}
    // The row moves so that it stands at `to` afterwards.
    virtual void RowMoving(int /*from*/, int /*to*/) {}
    virtual void RowMoved() {}
    virtual void RowChanged(int /*row*/) {}
};

// The cell editor that is open, and what it takes.
struct CellEditor {
    int row = -1;
    int column = ModelTable::ColUnitNo;
    std::string text;  // what it holds: the cell's text when it opens, then what was typed
    // The most UTF-16 units it takes; 0 for no limit (a unit number is checked, not cut).
    int maxLength = 0;
    bool unitNumber = false;  // a sign and digits only
    // Counts the cells opened: an editor a view still shows from an earlier opening is not this one,
    // even on the same cell.
    int opening = 0;
    bool operator==(const CellEditor&) const = default;
};

// Whether the editor may hold the text: a unit number is an optional sign and digits.
bool CellAccepts(const CellEditor& editor, std::string_view text);

// The delete question, asked with OK and Cancel.
struct Question {
    std::string title;
    std::string text;
    bool operator==(const Question&) const = default;
};

// What the dialog shows. The rows are the table's (`ModelEditor::Table`); `revision` changes with
// every change of them.
struct ModelDisplay {
    int rowCount = 0;
    int revision = 0;
    int currentRow = -1;  // -1: no row
    int currentColumn = ModelTable::ColUnitNo;
    NavigatorState navigator;
    bool editing = false;              // a row is being edited or inserted
    std::optional<CellEditor> editor;  // nothing: no cell editor open
    // What the event asks the dialog to show: a refusal or a failed save; the delete question,
    // whose answer goes to AnswerQuestion.
    std::optional<Notice> notice;
    std::optional<Question> question;
    bool accepted = false;  // Ok saved the table: the dialog closes with OK
};

class ModelEditor {
public:
    // `errorBox` makes the standard error box of a text; `save` stores the table and gives the
    // notice of a save that failed.
    using ErrorBox = std::function<Notice(std::string_view)>;
    using Save = std::function<std::optional<Notice>()>;
    ModelEditor(ModelTable& table, Language language, ErrorBox errorBox, Save save);

    void Listen(ModelRowsListener* listener) { listener_ = listener; }
    const ModelTable& Table() const { return table_; }
    // The dialog as it stands, without a notice or a question; it opens on the first row.
    ModelDisplay Display() const;

    // A navigator button pressed. Every button but Cancel and Delete stores the open cell first
    // and does nothing more when it is refused.
    ModelDisplay DBNavigator1Click(NavButton button);
    // The grid's current cell moved (a click, the arrow keys): the open cell is stored first, and
    // the current cell stays when it is refused. Leaving a row ends its edit.
    ModelDisplay SelectCell(int row, int column);
    // A cell editor opens on the cell (typing into it, a double click, F2, Tab to it).
    ModelDisplay OpenCell(int row, int column);
    // The open editor's text as typed so far.
    void EditText(std::string text);
    // Enter in the editor: stores the cell; a refused text keeps the editor open.
    ModelDisplay StoreCell();
    // The editor lost the focus to another control: stores the cell; a refused text is dropped.
    ModelDisplay LeaveCell();
    // The editor closed without storing (Escape in a grid that reverts the cell only).
    ModelDisplay CloseCell();
    // Tab (Shift+Tab: backwards) in the editor: stores the cell and opens the next one of the row;
    // past the row's end the editor closes.
    ModelDisplay TabCell(bool backwards);
    // The answer to the delete question.
    ModelDisplay AnswerQuestion(bool ok);
    // Ok: stores the open cell, ends the edit and saves. A refused cell or a failed save keeps the
    // dialog open, with the edits.
    ModelDisplay btnOkClick();

private:
    struct RowEdit {
        int row;
        std::optional<ModelRow> before;  // nothing: the row was inserted
    };
    struct OpenCellState {
        int row, column;
        std::string openedWith;
        std::string typed;  // what the editor holds now
        int opening;
    };

    ModelDisplay With(std::optional<Notice> notice) const;
    // Stores the open cell's text; the refusal's notice when the text is no unit number.
    std::optional<Notice> StoreOpenCell();
    void OpenCellAt(int row, int column);
    void MoveTo(int row);
    // An edit whose row is as it was and whose editor closed has nothing left to keep.
    void Settle();
    int InsertRow(const ModelRow& row);
    void RemoveRow(int row);
    // Puts the row's new contents in place; the row moves when its number does.
    void PutRow(int row, const ModelRow& value);
    bool Editing() const { return edit_.has_value(); }

    ModelTable& table_;
    Language language_;
    ErrorBox errorBox_;
    Save save_;
    ModelRowsListener* listener_ = nullptr;

    int current_ = -1;
    int column_ = ModelTable::ColUnitNo;
    std::optional<RowEdit> edit_;
    std::optional<OpenCellState> cell_;
    bool askingDelete_ = false;
    int revision_ = 0;
    int openings_ = 0;
};

}  // namespace launcher
