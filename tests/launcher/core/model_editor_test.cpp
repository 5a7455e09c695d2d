// The model-table dialog's session without a dialog: the navigator, editing a row and abandoning
// it, the inserted row, Delete's question, the cell editor's limits, the refusals and Ok.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model_editor.h"

using namespace launcher;

namespace {

std::string Describe(const ModelTable& table) {
    std::string out;
    for (const ModelRow& r : table.Rows()) {
        if (!out.empty()) out += " | ";
        out += (r.unitNo ? std::to_string(*r.unitNo) : "-") + ":" + r.model + ":" + r.comment;
    }
    return out;
}

// What a view that keeps its own picture of the rows is told.
struct Recorder : ModelRowsListener {
    std::vector<std::string> told;
    void RowInserting(int at) override { told.push_back("insert " + std::to_string(at)); }
    void RowRemoving(int row) override { told.push_back("remove " + std::to_string(row)); }
    void RowMoving(int from, int to) override {
        told.push_back("move " + std::to_string(from) + ">" + std::to_string(to));
    }
    void RowChanged(int row) override { told.push_back("changed " + std::to_string(row)); }
};

ModelTable Filled(std::vector<ModelRow> rows) {
    ModelTable table;
    table.SetRows(std::move(rows));
    return table;
}

// A table of three rows and the session over it, with a save that can be told to fail.
struct Session {
    ModelTable table;
    int saves = 0;
    std::optional<Notice> saveFails;
    ModelEditor editor;

    explicit Session(std::vector<ModelRow> rows = {{1, "TX-1", "50W"}, {2, "TX-2", ""}, {3, "TX-3", ""}})
        : table(Filled(std::move(rows))),
          editor(
              table, Language::English,
              [](std::string_view text) {
                  return Notice{NoticeKind::Error, "Orvane", std::string(text)};
              },
              [this] {
                  ++saves;
                  return saveFails;
              }) {}
    // Types into the open cell and stores it with Enter.
    ModelDisplay Type(const std::string& text) {
        editor.EditText(text);
        return editor.StoreCell();
    }
    ModelDisplay Nav(NavButton b) { return editor.DBNavigator1Click(b); }
};

bool PostAndCancel(const ModelDisplay& d) { return d.navigator[NavButton::Post] && d.navigator[NavButton::Cancel]; }

const std::string kRange = "70000 は項目 'UnitNo' に適した値ではありません。0 から 65535 の範囲が許されます";

}  // namespace

TEST(ModelEditor, OpensOnTheFirstRow) {
    Session s;
    ModelDisplay d = s.editor.Display();
    EXPECT_EQ(d.currentRow, 0);
    EXPECT_EQ(d.currentColumn, ModelTable::ColUnitNo);
    EXPECT_FALSE(d.editing || d.editor);
    EXPECT_TRUE(d.navigator[NavButton::Edit] && d.navigator[NavButton::Next]);
    EXPECT_FALSE(d.navigator[NavButton::First] || PostAndCancel(d));

    Session none(std::vector<ModelRow>{});
    d = none.editor.Display();
    EXPECT_EQ(d.currentRow, -1);
    EXPECT_TRUE(d.navigator[NavButton::Insert]);
    EXPECT_FALSE(d.navigator[NavButton::Delete] || d.navigator[NavButton::Edit]);
    EXPECT_FALSE(none.Nav(NavButton::Edit).editor);
    EXPECT_FALSE(none.Nav(NavButton::Delete).question);
}

// The navigator's Cancel puts the row back as it was before the edit, whether what was typed is
// still in the editor, was stored when the editor lost the focus to the navigator, or renumbered
// the row (which then moves back, the current row with it).
TEST(ModelEditor, CancelRestoresTheEditedRow) {
    struct Case {
        const char* name;
        int column;
        const char* typed;
        int stored;  // 0: still in the editor; 1: stored by Enter; 2: stored as the focus left
        const char* whileEditing;
    };
    const Case cases[] = {
        {"typed only", ModelTable::ColModel, "Abandoned", 0, "1:TX-1:50W | 2:TX-2: | 3:TX-3:"},
        {"stored by Enter", ModelTable::ColModel, "Abandoned", 1, "1:TX-1:50W | 2:Abandoned: | 3:TX-3:"},
        {"stored on leaving", ModelTable::ColComment, "Abandoned", 2, "1:TX-1:50W | 2:TX-2:Abandoned | 3:TX-3:"},
        {"renumbered", ModelTable::ColUnitNo, "9", 1, "1:TX-1:50W | 3:TX-3: | 9:TX-2:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        const std::string before = Describe(s.table);
        s.editor.SelectCell(1, c.column);
        ModelDisplay d = s.Nav(NavButton::Edit);
        ASSERT_TRUE(d.editor);
        EXPECT_EQ(d.editor->row, 1);
        EXPECT_EQ(d.editor->column, c.column);
        s.editor.EditText(c.typed);
        if (c.stored == 1) d = s.editor.StoreCell();
        if (c.stored == 2) d = s.editor.LeaveCell();
        EXPECT_EQ(Describe(s.table), c.whileEditing);
        EXPECT_TRUE(PostAndCancel(d)) << "the edit must outlive its cell editor";
        d = s.Nav(NavButton::Cancel);
        EXPECT_EQ(Describe(s.table), before);
        EXPECT_EQ(d.currentRow, 1);
        EXPECT_FALSE(d.editing || d.editor || PostAndCancel(d));
        EXPECT_TRUE(d.navigator[NavButton::Edit]);
    }
}

TEST(ModelEditor, PostAndLeavingTheRowKeepTheEdit) {
    for (NavButton ending : {NavButton::Post, NavButton::Next, NavButton::First}) {
        Session s;
        s.editor.SelectCell(1, ModelTable::ColModel);
        s.Nav(NavButton::Edit);
        ModelDisplay d = s.Type("Kept");
        EXPECT_TRUE(d.editing);
        d = s.Nav(ending);
        EXPECT_FALSE(d.editing || PostAndCancel(d));
        s.Nav(NavButton::Cancel);  // nothing left to abandon
        EXPECT_EQ(Describe(s.table), "1:TX-1:50W | 2:Kept: | 3:TX-3:");
    }
    // An edit that changed nothing ends with its editor.
    Session s;
    s.Nav(NavButton::Edit);
    EXPECT_FALSE(s.Type("1").editing);
}

TEST(ModelEditor, InsertedRow) {
    Session s;
    ModelDisplay d = s.Nav(NavButton::Insert);
    // A row without a number stands first; its unit number is edited at once.
    EXPECT_EQ(Describe(s.table), "-:: | 1:TX-1:50W | 2:TX-2: | 3:TX-3:");
    EXPECT_EQ(d.currentRow, 0);
    ASSERT_TRUE(d.editor);
    EXPECT_EQ(*d.editor, (CellEditor{0, ModelTable::ColUnitNo, "", 0, true, d.editor->opening}));
    EXPECT_TRUE(PostAndCancel(d));

    // Numbered, it moves to its place and stays current; Cancel still takes it away.
    d = s.Type("2");
    EXPECT_EQ(Describe(s.table), "1:TX-1:50W | 2:TX-2: | 2:: | 3:TX-3:");
    EXPECT_EQ(d.currentRow, 2);
    EXPECT_TRUE(PostAndCancel(d));
    d = s.Nav(NavButton::Cancel);
    EXPECT_EQ(Describe(s.table), "1:TX-1:50W | 2:TX-2: | 3:TX-3:");
    EXPECT_EQ(d.currentRow, 2);

    // A blank row stays inserted when the user moves off it; Cancel takes it away from anywhere.
    s.Nav(NavButton::Insert);
    d = s.Nav(NavButton::Last);
    EXPECT_EQ(d.currentRow, 3);
    EXPECT_TRUE(PostAndCancel(d));
    d = s.Nav(NavButton::Cancel);
    EXPECT_EQ(Describe(s.table), "1:TX-1:50W | 2:TX-2: | 3:TX-3:");
    EXPECT_EQ(d.currentRow, 2);  // the same row, one place up

    // Post keeps the blank row (it is not saved, having no number).
    s.Nav(NavButton::Insert);
    d = s.Nav(NavButton::Post);
    EXPECT_FALSE(d.editing);
    EXPECT_EQ(d.rowCount, 4);

    // A filled row is kept once the user moves off it.
    s.Nav(NavButton::Insert);
    s.Type("7");
    s.Nav(NavButton::First);
    s.Nav(NavButton::Cancel);
    EXPECT_EQ(Describe(s.table), "-:: | 1:TX-1:50W | 2:TX-2: | 3:TX-3: | 7::");
}

// An empty table has no row to stand on; Insert (the navigator's +, or the grid's Insert key)
// gives it one, its unit number edited at once.
TEST(ModelEditor, InsertIntoAnEmptyTable) {
    Session s(std::vector<ModelRow>{});
    ModelDisplay d = s.editor.Display();
    EXPECT_EQ(d.rowCount, 0);
    EXPECT_EQ(d.currentRow, -1);
    EXPECT_TRUE(d.navigator[NavButton::Insert]);
    EXPECT_FALSE(d.navigator[NavButton::Edit]);
    d = s.Nav(NavButton::Insert);
    EXPECT_EQ(d.rowCount, 1);
    EXPECT_EQ(d.currentRow, 0);
    ASSERT_TRUE(d.editor);
    EXPECT_EQ(d.editor->column, ModelTable::ColUnitNo);
    s.editor.EditText("1");
    d = s.editor.TabCell(false);
    ASSERT_TRUE(d.editor);
    EXPECT_EQ(d.editor->column, ModelTable::ColModel);
    s.Type("TX-1");
    d = s.Nav(NavButton::Post);
    EXPECT_FALSE(d.editing);
    EXPECT_EQ(Describe(s.table), "1:TX-1:");
}

TEST(ModelEditor, DeleteAsksThenSelectsTheRowThatFollows) {
    struct Case {
        int rows, current, afterwards;
    };
    for (Case c : {Case{3, 1, 1}, Case{3, 2, 1}, Case{1, 0, -1}}) {
        SCOPED_TRACE(std::to_string(c.rows) + " rows, current " + std::to_string(c.current));
        std::vector<ModelRow> rows;
        for (int i = 1; i <= c.rows; ++i) rows.push_back({std::uint16_t(i), "TX-" + std::to_string(i), ""});
        Session s(rows);
        s.editor.SelectCell(c.current, ModelTable::ColModel);
        ModelDisplay d = s.Nav(NavButton::Delete);
        ASSERT_TRUE(d.question);
        EXPECT_EQ(*d.question, (Question{"確認", "レコードを削除しますか？"}));
        d = s.editor.AnswerQuestion(false);
        EXPECT_EQ(d.rowCount, c.rows);
        s.Nav(NavButton::Delete);
        d = s.editor.AnswerQuestion(true);
        EXPECT_EQ(d.rowCount, c.rows - 1);
        EXPECT_EQ(d.currentRow, c.afterwards);
        EXPECT_EQ(s.table.CellText(0, ModelTable::ColModel), c.rows == 1 ? "" : c.current == 0 ? "TX-2" : "TX-1");
    }
    // An answer without a question deletes nothing; deleting the row being edited ends its edit.
    Session s;
    EXPECT_EQ(s.editor.AnswerQuestion(true).rowCount, 3);
    s.Nav(NavButton::Insert);
    s.Nav(NavButton::Delete);
    ModelDisplay d = s.editor.AnswerQuestion(true);
    EXPECT_EQ(Describe(s.table), "1:TX-1:50W | 2:TX-2: | 3:TX-3:");
    EXPECT_FALSE(d.editing || d.editor);
}

TEST(ModelEditor, ARefusedUnitNumber) {
    // Enter and the navigator keep the editor open to correct the number; the row stays as it was.
    for (NavButton after : {NavButton::Post, NavButton::Next, NavButton::Last, NavButton::Insert}) {
        Session s;
        s.Nav(NavButton::Edit);
        s.editor.EditText("70000");
        ModelDisplay d = s.Nav(after);
        ASSERT_TRUE(d.notice);
        EXPECT_EQ(d.notice->text, kRange);
        EXPECT_EQ(d.notice->title, "Orvane");
        ASSERT_TRUE(d.editor);
        EXPECT_EQ(d.currentRow, 0);
        EXPECT_EQ(d.rowCount, 3);
        EXPECT_EQ(s.table.CellText(0, ModelTable::ColUnitNo), "1");
    }
    // The focus leaving the editor drops the number, with the same refusal.
    Session s;
    s.Nav(NavButton::Edit);
    s.editor.EditText("1x");
    ModelDisplay d = s.editor.LeaveCell();
    ASSERT_TRUE(d.notice);
    EXPECT_EQ(d.notice->text, "'1x' は整数ではありません");
    EXPECT_FALSE(d.editor || d.editing);
    EXPECT_EQ(Describe(s.table), "1:TX-1:50W | 2:TX-2: | 3:TX-3:");
    // Cancel drops it without a word.
    s.Nav(NavButton::Edit);
    s.editor.EditText("x");
    EXPECT_FALSE(s.Nav(NavButton::Cancel).notice);
}

TEST(ModelEditor, CellEditorLimits) {
    const std::string wide = "無線機" + std::string(37, 'a');  // 40 characters
    Session s({{1, "TX-1", wide}, {2, "\xF0\xA0\x80\x8B" + std::string(31, 'b'), ""}});
    struct Case {
        int row, column, maxLength;
        bool unitNumber;
    };
    const Case cases[] = {
        {0, ModelTable::ColUnitNo, 0, true},     // checked, not cut
        {0, ModelTable::ColModel, 32, false},    // the field's size
        {0, ModelTable::ColComment, 40, false},  // a longer stored text is not cut by opening it
        {1, ModelTable::ColModel, 33, false},    // a character beyond the BMP counts twice
    };
    for (const Case& c : cases) {
        ModelDisplay d = s.editor.OpenCell(c.row, c.column);
        ASSERT_TRUE(d.editor);
        EXPECT_EQ(d.editor->maxLength, c.maxLength) << c.row << "/" << c.column;
        EXPECT_EQ(d.editor->unitNumber, c.unitNumber);
        EXPECT_EQ(d.editor->text, s.table.CellText(c.row, ModelTable::Column(c.column)));
    }

    struct Typed {
        const char* text;
        bool unit, other;  // taken by a unit number's editor, by a text's
    };
    const Typed typed[] = {{"", true, true},   {"123", true, true},  {"+7", true, true},
                           {"-0", true, true}, {"1-2", false, true}, {"+-1", false, true},
                           {"x", false, true}, {"１", false, true},  {" 1", false, true}};
    for (const Typed& t : typed) {
        EXPECT_EQ(CellAccepts(CellEditor{0, ModelTable::ColUnitNo, "", 0, true}, t.text), t.unit) << t.text;
        EXPECT_EQ(CellAccepts(CellEditor{0, ModelTable::ColModel, "", 32, false}, t.text), t.other) << t.text;
    }
}

TEST(ModelEditor, TabWalksTheRowsCells) {
    Session s;
    s.Nav(NavButton::Insert);
    s.editor.EditText("5");
    ModelDisplay d = s.editor.TabCell(false);
    ASSERT_TRUE(d.editor);
    EXPECT_EQ(d.editor->row, 3);  // the row moved to its number's place, the editor with it
    EXPECT_EQ(d.editor->column, ModelTable::ColModel);
    s.editor.EditText("TX-5");
    d = s.editor.TabCell(false);
    EXPECT_EQ(d.editor->column, ModelTable::ColComment);
    d = s.editor.TabCell(true);
    EXPECT_EQ(d.editor->column, ModelTable::ColModel);
    s.editor.TabCell(false);
    s.editor.EditText("10W");
    d = s.editor.TabCell(false);
    EXPECT_FALSE(d.editor);
    EXPECT_EQ(Describe(s.table), "1:TX-1:50W | 2:TX-2: | 3:TX-3: | 5:TX-5:10W");
}

TEST(ModelEditor, OkStoresTheOpenCellThenSaves) {
    Session s;
    s.Nav(NavButton::Insert);
    s.editor.EditText("4");
    ModelDisplay d = s.editor.btnOkClick();
    EXPECT_TRUE(d.accepted);
    EXPECT_EQ(s.saves, 1);
    EXPECT_EQ(Describe(s.table), "1:TX-1:50W | 2:TX-2: | 3:TX-3: | 4::");

    // A refused number: nothing is saved and the dialog stays, the editor open.
    Session refused;
    refused.Nav(NavButton::Edit);
    refused.editor.EditText("70000");
    d = refused.editor.btnOkClick();
    EXPECT_FALSE(d.accepted);
    EXPECT_EQ(refused.saves, 0);
    ASSERT_TRUE(d.notice && d.editor);
    EXPECT_EQ(d.notice->text, kRange);

    // A save that fails keeps the dialog open with the edits; the next Ok saves.
    Session failing;
    failing.saveFails = Notice{NoticeKind::Error, "Orvane", "could not be saved"};
    failing.Nav(NavButton::Insert);
    failing.editor.EditText("4");
    d = failing.editor.btnOkClick();
    EXPECT_FALSE(d.accepted);
    EXPECT_EQ(d.notice, failing.saveFails);
    EXPECT_EQ(Describe(failing.table), "1:TX-1:50W | 2:TX-2: | 3:TX-3: | 4::");
    failing.saveFails.reset();
    EXPECT_TRUE(failing.editor.btnOkClick().accepted);
    EXPECT_EQ(failing.saves, 2);
}

// A view with its own copy of the rows (Qt's item model) is told every change before it happens,
// where rows go, and the current row follows a renumbered row.
TEST(ModelEditor, RowsMoveWithTheirNumbers) {
    Session s;
    Recorder told;
    s.editor.Listen(&told);
    s.editor.SelectCell(0, ModelTable::ColUnitNo);
    s.Nav(NavButton::Edit);
    ModelDisplay d = s.Type("3");
    EXPECT_EQ(d.currentRow, 2);
    EXPECT_EQ(Describe(s.table), "2:TX-2: | 3:TX-3: | 3:TX-1:50W");
    s.Nav(NavButton::Insert);
    s.Nav(NavButton::Cancel);
    s.editor.SelectCell(1, ModelTable::ColModel);
    s.Nav(NavButton::Edit);
    s.Type("TX-30");
    s.Nav(NavButton::Delete);
    s.editor.AnswerQuestion(true);
    EXPECT_EQ(told.told,
              (std::vector<std::string>{"move 0>2", "changed 2", "insert 0", "remove 0", "changed 1", "remove 1"}));
    const int revision = d.revision;
    EXPECT_GT(s.editor.Display().revision, revision);
}
