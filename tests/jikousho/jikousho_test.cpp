// The statement of matters, drawn from small documents and read back from the PDF row by row.
#include <string>
#include <vector>

#include "forms.h"
#include "page_rows.h"
#include "statement_xml.h"
#include "tessvik_error.h"

using pelmora::kRed;
using pelmora::Pdf;
using pelmora::SplitText;

using namespace formdoc;
using namespace pagerows;

namespace {

// Short forms of the rule flags given to Expect rows; UL asks for both.
constexpr unsigned U = kUpper, L = kLower, UL = kUpper | kLower;

class JikoushoTest : public ::testing::Test {
protected:
    void SetUp() override { UseTestData(); }

    // Parses the statement XML and draws it through Jikousho; doc stays alive across Draw because
    // the lambda captures it by reference.
    static std::vector<DrawnPage> Render(const StatementXml& s, const CommonRecord& rec) {
        Doc doc(s.str());
        return Draw([&](Pdf& pdf) { Jikousho(doc.root(), pdf, rec); });
    }
    // Procedure D053 by default. The page count must be exactly one; with none, an empty page is
    // returned so the caller's checks fail instead of reading past the end.
    static DrawnPage Page(const StatementXml& s, const std::string& procedure = "D053") {
        auto pages = Render(s, Record(procedure));
        EXPECT_EQ(pages.size(), 1u) << "the statement never breaks its page";
        return pages.empty() ? DrawnPage{} : pages.front();
    }
};

// The texts of the row that carries the label, left to right, without the label itself.
std::vector<std::string> RowOf(const DrawnPage& page, const std::string& label) {
    // A missing label gives a single marker string, so the comparison fails and names the row. The
    // label is skipped by address and by equal text, so a second copy of it on the row is left out
    // too.
    const DrawnText* t = page.FindText(label);
    if (!t) return {"<no row " + label + ">"};
    std::vector<std::string> out;
    for (const DrawnText& x : page.RowTexts(t->row()))
        if (!x.text.empty() && &x != t && x.text != label) out.push_back(x.text);
    return out;
}

// Red texts at x rounding to 56, the column where the expected labels stand; sorted so the drawing
// order does not matter, and the callers sort their expectations the same way.
std::vector<std::string> RedLabels(const DrawnPage& page) {
    std::vector<std::string> out;
    for (const DrawnText& t : page.texts)
        if (t.fill == kRed && Round(t.x) == 56) out.push_back(t.text);
    std::sort(out.begin(), out.end());
    return out;
}

// The fullest individual change: rows 0 to 20, with no flag set, so nothing red and item 14
// without a value.
TEST_F(JikoushoTest, ChangeOfAnIndividualFillsRowsZeroToTwenty) {
    StatementXml s;
    Expect e;
    e.row(0, "事項書")
        .row(1, "1. 免許の番号", "関ア第123456号", U)
        .row(2, "2. 申請(届出)の区分", "変更", U)
        .row(3, "3. 社団/個人の別", "個人", U)
        .row(4, "4. 住所", "郵便番号 100-0013", U)
        .row(5, "", "東京都千代田区霞が関1-2-3")
        .row(6, "", "電話番号 03-0000-1111")
        .row(7, "5. 氏名", "電波一郎", U)
        .row(8, "", "デンパイチロウ")
        .row(9, "6. 工事落成の予定日", "日付指定  令和7年4月1日", U)
        .row(10, "7. 無線従事者免許証の番号", "1AA-12345", U)
        .row(11, "10. 呼出符号", "JA1ZZZ", U)
        .row(12, "11. 設置/常置場所", "東京都新宿区西新宿2-8-1", U)
        .row(13, "12. 移動範囲", "移動しない", U)
        .row(14, "13. 電波型式/周波数/空中線電力", "", U)
        .row4(15, "", "144M", "F3E", "20W")
        .row(16, "14. 変更する項目", "", UL)
        .row(17, "15. 備考", "", U)
        .row(18, "　　　現に有する呼出符号", "JH1AAA")
        .row(19, "　　　免許の番号", "関ア第654321号")
        .row(20, "　　　備考", "常置場所で運用します")
        .rules(20, L)
        .frame(1, 20);
    ExpectPage(Page(s), e);
}

// With D051, items 1, 6, 10, 14 and 15 vanish and the rows move up; the flags set to "1" mark
// nothing, and the table ends on row 12.
TEST_F(JikoushoTest, NewStationLeavesOutLicenceCompletionCallSignAndChanges) {
    StatementXml s;
    s.holds = s.remark = "";
    s.changes.fill("1");  // not read for a new station
    Expect e;
    e.row(0, "事項書")
        .row(1, "2. 申請(届出)の区分", "変更", U)
        .row(2, "3. 社団/個人の別", "個人", U)
        .row(3, "4. 住所", "郵便番号 100-0013", U)
        .row(4, "", "東京都千代田区霞が関1-2-3")
        .row(5, "", "電話番号 03-0000-1111")
        .row(6, "5. 氏名", "電波一郎", U)
        .row(7, "", "デンパイチロウ")
        .row(8, "7. 無線従事者免許証の番号", "1AA-12345", U)
        .row(9, "11. 設置/常置場所", "東京都新宿区西新宿2-8-1", U)
        .row(10, "12. 移動範囲", "移動しない", U)
        .row(11, "13. 電波型式/周波数/空中線電力", "", U)
        .row4(12, "", "144M", "F3E", "20W")
        .rules(12, L)
        .frame(1, 12);
    ExpectPage(Page(s, "D051"), e);
}

// With every flag set, item 14 lists all seven items in flag order, joined by ", ". A club gains
// the nationality row and the representative rows.
TEST_F(JikoushoTest, AllSevenChangesOfAClubWithNationality) {
    StatementXml s;
    s.club = true;
    s.nationality = "US";
    s.changes.fill("1");
    s.holds = s.remark = "";
    Expect e;
    e.row(0, "事項書")
        .row(1, "1. 免許の番号", "関ア第123456号", U)
        .row(2, "2. 申請(届出)の区分", "変更", U)
        .red(3, "3. 社団/個人の別", "社団")
        .red(4, "4. 住所", "郵便番号 100-0013")
        .row(5, "", "東京都千代田区霞が関1-2-3")
        .row(6, "", "電話番号 03-0000-1111")
        .row(7, "", "国籍 アメリカ合衆国", L)
        .red(8, "5. 社団名", "霞が関無線クラブ")
        .row(9, "", "カスミガセキムセンクラブ")
        .row(10, "  代表者", "代表花子")
        .row(11, "", "ダイヒョウハナコ")
        .row(12, "6. 工事落成の予定日", "日付指定  令和7年4月1日", U)
        .red(13, "7. 無線従事者免許証の番号", "1AA-12345")
        .red(14, "10. 呼出符号", "JA1ZZZ")
        .red(15, "11. 設置/常置場所", "東京都新宿区西新宿2-8-1")
        .red(16, "12. 移動範囲", "移動しない")
        .red(17, "13. 電波型式/周波数/空中線電力")
        .row4(18, "", "144M", "F3E", "20W")
        .row(19, "14. 変更する項目",
             "3. 呼出符号, 5. 申請者名等, 8. 無線従事者免許証の番号, 11. 設置/常置場所, 12. 常置場所, "
             "13. 電波の型式/周波数/空中線電力, 16. 工事設計書",
             UL)
        .rules(19, L)
        .frame(1, 19);
    ExpectPage(Page(s), e);
}

// flag indexes changes; redLabels are the labels it must turn red; item14 is the single text row
// 14 must show.
struct FlagCase {
    int flag;
    std::vector<std::string> redLabels;
    const char* item14;
};
const FlagCase kFlags[] = {
    {0, {"10. 呼出符号"}, "3. 呼出符号"},
    {1, {"3. 社団/個人の別", "4. 住所", "5. 氏名"}, "5. 申請者名等"},
    {2, {"7. 無線従事者免許証の番号"}, "8. 無線従事者免許証の番号"},
    {3, {"11. 設置/常置場所"}, "11. 設置/常置場所"},
    {4, {"12. 移動範囲"}, "12. 常置場所"},
    {5, {"13. 電波型式/周波数/空中線電力"}, "13. 電波の型式/周波数/空中線電力"},
    {6, {}, "16. 工事設計書"},  // the design sheets have no row of this page to mark
};

// Each flag alone: red labels compared as sorted sets, and item 14 must hold only that flag's
// item.
TEST_F(JikoushoTest, EachChangeFlagMarksItsOwnRowsAndItem) {
    for (const FlagCase& c : kFlags) {
        StatementXml s;
        s.changes[c.flag] = "1";
        DrawnPage page = Page(s);
        std::vector<std::string> want = c.redLabels;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(RedLabels(page), want) << "flag " << c.flag;
        EXPECT_EQ(RowOf(page, "14. 変更する項目"), std::vector<std::string>{c.item14}) << "flag " << c.flag;
    }
}

// Only "1" sets a flag: zero, empty, a leading zero, a leading space, "true" and a full-width one
// all leave nothing red. RowOf returning empty means the item 14 label is still drawn, with no
// value.
TEST_F(JikoushoTest, OnlyTheExactTextOneSetsAFlag) {
    for (const char* text : {"0", "", "01", " 1", "true", "１"}) {
        StatementXml s;
        s.changes.fill(text);
        DrawnPage page = Page(s);
        EXPECT_TRUE(RedLabels(page).empty()) << '"' << text << '"';
        EXPECT_TRUE(RowOf(page, "14. 変更する項目").empty()) << '"' << text << '"';
    }
}

// Any procedure other than D051 or D053 keeps item 1 but marks nothing and draws no item 14 at
// all.
TEST_F(JikoushoTest, OtherProceduresMarkNothingAndHaveNoItem14) {
    StatementXml s;
    s.changes.fill("1");
    DrawnPage page = Page(s, "D099");
    EXPECT_TRUE(RedLabels(page).empty());
    EXPECT_EQ(page.FindText("14. 変更する項目"), nullptr);
    EXPECT_NE(page.FindText("1. 免許の番号"), nullptr);
}

// The remarks rows: everything after item 13's frequency row (row 15 on this change form).
struct RemarkCase {
    const char* name;
    std::string holds, past, old, remark, licenceArea;
    std::vector<std::pair<std::string, std::string>> rows;  // label, value from row 16 on
};
// 31 kana of 3 UTF-8 bytes each; k30 takes 90 bytes, which is 30 characters.
const std::string k31 = "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほま";
const std::string k30 = k31.substr(0, 30 * 3);

// A remark line holds 31 characters; when the last line is exactly full, an empty row follows (31
// gives the full row and then an empty one; 62 gives 31, then "ABC" plus 28, then an empty one),
// while 33 ends on its "AB" row.
const RemarkCase kRemarks[] = {
    {"no remark at all", "", "", "", "", "関", {}},
    {"holds with licence",
     "1",
     "1",
     "1",
     "短い",
     "関",
     {{"15. 備考", ""},
      {"　　　現に有する呼出符号", "JH1AAA"},
      {"　　　免許の番号", "関ア第654321号"},
      {"　　　備考", "短い"}}},
    {"holds, licence without area",
     "1",
     "",
     "",
     "短い",
     "",
     {{"15. 備考", ""}, {"　　　現に有する呼出符号", "JH1AAA"}, {"　　　備考", "短い"}}},
    {"past only: five ideographic spaces, no licence row",
     "",
     "JA1OLD",
     "",
     "",
     "関",
     {{"15. 備考", ""}, {"　　　過去6か月以内に有した呼出符号", "　　　　　JH1AAA"}, {"　　　備考", ""}}},
    {"old only, empty remark",
     "",
     "",
     "x",
     "",
     "関",
     {{"15. 備考", ""}, {"　　　旧呼出符号希望", "JH1AAA"}, {"　　　備考", ""}}},
    {"remark of 30", "", "", "", k30, "関", {{"15. 備考", ""}, {"　　　備考", k30}}},
    {"remark of 31", "", "", "", k31, "関", {{"15. 備考", ""}, {"　　　備考", k31}, {"", ""}}},
    {"remark of 62",
     "",
     "",
     "",
     k31 + "ABC" + k31.substr(9),
     "関",
     {{"15. 備考", ""}, {"　　　備考", k31}, {"", "ABC" + k31.substr(9)}, {"", ""}}},
    {"remark of 33", "", "", "", k31 + "AB", "関", {{"15. 備考", ""}, {"　　　備考", k31}, {"", "AB"}}},
};

// Only the "15. 備考" label row carries the upper rule. The frame ends on the last remark row, for
// example 4 rows gives last = 20 and Rect(72, 360); with no remarks it ends on item 14's row 16.
TEST_F(JikoushoTest, RemarkRows) {
    for (const RemarkCase& c : kRemarks) {
        StatementXml s;
        s.holds = c.holds, s.past = c.past, s.old = c.old, s.remark = c.remark;
        s.remarkLicenceArea = c.licenceArea;
        DrawnPage page = Page(s);
        Content got = Actual(page);
        Expect e;
        int row = 17;
        for (const auto& [label, value] : c.rows) e.row(row++, label, value, label == "15. 備考" ? U : kNoRule);
        EXPECT_EQ(TextsOfRows(got, 17, 99), e.content().texts) << c.name;
        // The table ends on the last remark row (or item 14), framed from row 1.
        const int last = 16 + static_cast<int>(c.rows.size());
        EXPECT_EQ(got.rects, std::vector<std::string>{Rect(72, 18 * last)}) << c.name;
    }
}

TEST_F(JikoushoTest, EmissionListWrapsAtTheRuleAndKeepsTheBandOnTheFirstRow) {
    // Each ",1" adds at most 10 points, so the first loop stops at most 10 points past 271, within
    // 281; the assert at 721 then shows that the first line still splits differently at 281.
    ASSERT_LE(Pdf::GetTextWidth(",1"), 10);
    // Narrow items until the list is just wider than 271 points (still within 281), then wider
    // ones until a third line begins: that last line is short and keeps the power.
    std::vector<Emission> types;
    std::string all = "J3E";
    std::vector<std::string> lines{all};
    while (lines.size() < 2) {
        types.push_back({"1", ""});
        all += ",1";
        lines = SplitText(all, 271);
    }
    // Wider items are added until a third line appears; 722 requires that last line to fit in 205
    // points so that the power stays on it.
    while (lines.size() < 3) {
        types.push_back({"F3E", "16K"});
        all += ",F3E(16K)";
        lines = SplitText(all, 271);
    }
    ASSERT_NE(lines.front(), SplitText(all, 281).front());
    ASSERT_EQ(SplitText(lines.back(), 205).size(), 1u);
    // An emission with an empty type ends the list, so A1A after it must not be printed.
    types.push_back({"", "1K"});  // ends the list
    types.push_back({"A1A", ""});

    StatementXml s;
    // Band 999 has no table entry and an empty list, yet it still takes an empty row after the
    // wrapped lines.
    s.frequencies = {Frequency("7", "J3E", types, "0.5"), Frequency("999", "", {}, "")};
    s.holds = s.remark = "";
    DrawnPage page = Page(s);
    Expect e;
    int row = 15;
    for (size_t i = 0; i < lines.size(); ++i)
        e.row4(row++, "", i == 0 ? "7M" : "", lines[i], i + 1 == lines.size() ? "500mW" : "");
    // An entry whose band is not in the table and whose list is empty still takes its row.
    e.row4(row++, "", "", "", "");
    Content got = Actual(page);
    EXPECT_EQ(TextsOfRows(got, 15, row - 1), e.content().texts);
    // row is one past the last entry row, the row of item 14, where the frame ends.
    EXPECT_EQ(got.rects, std::vector<std::string>{Rect(72, 18 * row)});  // item 14 on the row after
}

TEST_F(JikoushoTest, PowerGoesBelowALastLineWiderThanThePowerColumn) {
    // Two one-line lists: the widest within 205 points, and one narrow item more.
    std::vector<Emission> types;
    std::string line;
    // Builds the widest A1A list that stays within 195 points; the next loop adds ",1" until the
    // list passes 205, keeping the last list that fits as within.
    while (Pdf::GetTextWidth(line + ",A1A") <= 195) {
        types.push_back({"A1A", ""});
        line += (line.empty() ? "" : ",") + std::string("A1A");
    }
    std::vector<Emission> within = types, over = types;
    std::string withinLine = line, overLine = line;
    while (Pdf::GetTextWidth(overLine) <= 205) {
        withinLine = overLine, within = over;
        over.push_back({"1", ""});
        overLine += ",1";
    }
    // A single ",1" step cannot pass 215, so the over list is only just wider than 205.
    ASSERT_LE(Pdf::GetTextWidth(overLine), 215);

    for (bool wide : {false, true}) {
        StatementXml s;
        s.frequencies = {Frequency("430", "", wide ? over : within, "1500")};
        DrawnPage page = Page(s);
        const std::string& text = wide ? overLine : withinLine;
        const DrawnText* t = page.FindText(text);
        ASSERT_NE(t, nullptr);
        Expect e;
        if (wide)
            e.row4(15, "", "430M", text, "").row4(16, "", "", "", "1kW");
        else
            e.row4(15, "", "430M", text, "1kW");
        EXPECT_EQ(TextsOfRows(Actual(page), 15, wide ? 16 : 15), e.content().texts) << "wide " << wide;
        // When the power moves to its own row, item 14 moves down from row 16 to 17.
        EXPECT_EQ(page.FindText("14. 変更する項目")->row(), wide ? 17 : 16);
    }
}

struct TextCase {
    const char* input;
    const char* printed;
};

// Codes 1 to 3 give their worded texts, an unknown code is printed as it is, and an empty code
// drops row 6, moving item 7 up to row 9.
TEST_F(JikoushoTest, CompletionText) {
    const TextCase cases[] = {{"1", "日付指定  令和7年4月1日"},
                              {"2", "予備免許の日から  2 月目の日"},
                              {"3", "予備免許の日から  30 日目の日"},
                              {"9", "9"}};
    for (const TextCase& c : cases) {
        StatementXml s;
        s.completion = Completion(c.input);
        EXPECT_EQ(RowOf(Page(s), "6. 工事落成の予定日"), std::vector<std::string>{c.printed}) << c.input;
    }
    StatementXml s;
    s.completion = Completion("");
    DrawnPage page = Page(s);
    EXPECT_EQ(page.FindText("6. 工事落成の予定日"), nullptr);
    EXPECT_EQ(page.FindText("7. 無線従事者免許証の番号")->row(), 9);
}

// Upper and lower are joined by "-". Lower alone prints the foreign certificate text under version
// 0009 and nothing under 0008, so the row then holds only its label.
TEST_F(JikoushoTest, OperatorLicenceText) {
    struct Case {
        const char *upper, *lower, *version, *printed;
    };
    const Case cases[] = {
        {"1AA", "12345", "0009", "1AA-12345"},
        {"1AA", "", "0009", "1AA"},
        {"", "12345", "0009", "外国政府証明書"},  // the foreign certificate stands in for the number
        {"", "12345", "0008", ""},
    };
    for (const Case& c : cases) {
        StatementXml s;
        s.operatorUpper = c.upper, s.operatorLower = c.lower;
        auto pages = Render(s, Record("D053", c.version));
        ASSERT_EQ(pages.size(), 1u);
        std::vector<std::string> want;
        if (*c.printed) want.push_back(c.printed);
        EXPECT_EQ(RowOf(pages[0], "7. 無線従事者免許証の番号"), want) << c.upper << "/" << c.version;
    }
}

// A hyphen always follows the first three characters, and the rest is kept whole: "12" gives
// "12-", nine digits give "100-001399", and full-width digits are split by character.
TEST_F(JikoushoTest, PostalText) {
    const TextCase cases[] = {{"1000013", "郵便番号 100-0013"},
                              {"", "郵便番号 -"},
                              {"12", "郵便番号 12-"},
                              {"100001399", "郵便番号 100-001399"},
                              {"１２３４", "郵便番号 １２３-４"}};
    for (const TextCase& c : cases) {
        StatementXml s;
        s.postal = c.input;
        EXPECT_EQ(RowOf(Page(s), "4. 住所"), std::vector<std::string>{c.printed}) << c.input;
    }
}

// All 30 entries stay on the single page that Page requires.
TEST_F(JikoushoTest, ManyEntriesRunDownTheSamePage) {
    StatementXml s;
    s.frequencies.assign(30, Frequency("144", "", {{"F3E", ""}}, "20"));
    DrawnPage page = Page(s);
    // Item 13 on row 14, the entries on rows 15 to 44, item 14 and four remark rows: row 49 is the last.
    EXPECT_EQ(Actual(page).rects, std::vector<std::string>{Rect(72, 18 * 49)});
}

TEST_F(JikoushoTest, AMissingElementEndsTheRunWithErrorFiveNamingIt) {
    std::string xml = StatementXml{}.str();
    // Cuts the XML from the remarks element to its end; Jikousho must then throw error 5 with an
    // option naming p:備考, drawing into /dev/null meanwhile.
    xml.erase(xml.find("<p:備考>"));  // the remarks come last
    Doc doc(xml);
    Pdf pdf("/dev/null");
    try {
        Jikousho(doc.root(), pdf, Record("D053"));
        FAIL() << "no error";
    } catch (const TessvikError& e) {
        EXPECT_EQ(e.no, ErrorNumber::FormDifferent);
        EXPECT_NE(e.option.find("p:備考"), std::string::npos) << e.option;
    }
}

}  // namespace
