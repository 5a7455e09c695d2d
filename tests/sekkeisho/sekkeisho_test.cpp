// The construction design sheets: unit blocks, design (2) and the attachments, their page breaks,
// read back from the PDF row by row.
#include <string>
#include <vector>

#include "design_xml.h"
#include "forms.h"
#include "page_rows.h"

using pelmora::Count;
using pelmora::Pdf;
using pelmora::SplitText;

using namespace formdoc;
using namespace pagerows;

namespace {

// Same rule flags as the form tests: upper only, or upper and lower.
constexpr unsigned U = kUpper, UL = kUpper | kLower;

class SekkeishoTest : public ::testing::Test {
protected:
    // Loads the test code tables and data that the sheets look values up in, such as the model
    // names below.
    void SetUp() override { UseTestData(); }
    CommonRecord rec = Record("D053");
};

// The rows of the default unit (UnitXml) from its model row r: header on r + 1, details to r + 9.
void DefaultUnit(Expect& e, int r, const std::string& no, const std::string& model) {
    e.right(r, model)
        .unitHeader(r + 1, no, "増設", "001-A" + no)
        .row4(r + 2, "電波型式/周波数", "144M", "F3E", "", U)
        .row4(r + 3, "", "430M", "F3E,F2D(16K)", "")
        .row4(r + 4, "変調方式", "F3E", "周波数変調", "", U)
        .row4(r + 5, "終段管/電圧", "TUBE-A × 1", "", "13.8 V", U)
        .row4(r + 6, "", "TUBE-B × 2", "", "")
        .row4(r + 7, "定格出力", "50W,500mW", "", "", UL)
        .row4(r + 8, "添付書類", "送信機系統図  keitouzu.pdf", "", "", U)
        .row4(r + 9, "通信欄", "系統図を添付", "", "", UL)
        .frame(r + 1, r + 9);
}

// Numbering the cert "001-A<n>" makes it match the certification number that DefaultUnit expects
// in the header.
UnitXml Numbered(int n) {
    UnitXml u;
    u.no = std::to_string(n);
    u.cert = "001-A" + u.no;
    return u;
}

// What the application builder does after the statement page.
int DrawSheets(const Doc& doc, Pdf& pdf, const CommonRecord& rec, Count& cnt) {
    int last = Sekkeisho1(doc.root(), pdf, rec, cnt);
    EXPECT_EQ(cnt.Get(), last);  // the shared counter already stands on the last row
    Sekkeisho2(doc.root(), pdf, rec, cnt);
    TenpuShorui(doc.root(), pdf, rec, cnt);
    return last;
}

// The four units end on rows 9, 19, 29 and 39; a fifth would need rows 40 to 49, so it opens page
// 2 on rows 0 to 9. Design (2) then takes rows 11 to 14, and the attachments follow from row 16.
TEST_F(SekkeishoTest, FiveUnitsBreakAfterTheFourthAndTheRestFollowOnTheNextPage) {
    std::vector<UnitXml> units;
    for (int n = 1; n <= 5; ++n) units.push_back(Numbered(n));
    Doc doc(Design(units, {}, {Attachment("a.pdf", "一つ目"), Attachment("b.pdf", "二つ目")}));
    int last = -99;
    auto pages = Draw([&](Pdf& pdf) {
        Count cnt;
        last = DrawSheets(doc, pdf, rec, cnt);
    });
    // Row 9 counts on the second page, where the fifth unit ends.
    EXPECT_EQ(last, 9);
    ASSERT_EQ(pages.size(), 2u);

    Expect first;
    first.row(0, "16. 工事設計書(1)");
    DefaultUnit(first, 0, "1", "MODEL-A(固定用)");
    // Only the first two certification numbers find a model in the test data; units 3 to 5 get an
    // empty model text.
    DefaultUnit(first, 10, "2", "MODEL-B");
    DefaultUnit(first, 20, "3", "");
    DefaultUnit(first, 30, "4", "");
    ExpectPage(pages[0], first);

    Expect second;
    DefaultUnit(second, 0, "5", "");
    second.row4(11, "16. 工事設計書(2)", "", "", "")
        .row4(12, "空中線の型式", "ダイポール,八木", "", "", U)
        .row4(13, "周波数測定装置の有無", "有", "", "", U)
        .row4(14, "その他の工事", "電波法第３章に規定する条件に合致する。", "", "", U)
        .frame(12, 14)
        .row4(16, "添付書類", "", "", "")
        .row4(17, "添付ファイル名", "a.pdf", "", "", U)
        .row4(18, "通信欄", "一つ目", "", "", U)
        .row4(19, "添付ファイル名", "b.pdf", "", "", U)
        .row4(20, "通信欄", "二つ目", "", "", U)
        .frame(17, 20);
    ExpectPage(pages[1], second);
}

// With no units, the heading stays alone on row 0 and Sekkeisho1 returns 0. Design (2) opens two
// rows lower; since there are no attachments, nothing follows it.
TEST_F(SekkeishoTest, WithoutUnitsDesignTwoFollowsTheHeading) {
    Doc doc(Design({}, {}, {}));
    int last = -99;
    auto pages = Draw([&](Pdf& pdf) {
        Count cnt;
        last = DrawSheets(doc, pdf, rec, cnt);
    });
    EXPECT_EQ(last, 0);
    ASSERT_EQ(pages.size(), 1u);
    Expect e;
    e.row(0, "16. 工事設計書(1)")
        .row4(2, "16. 工事設計書(2)", "", "", "")
        .row4(3, "空中線の型式", "ダイポール,八木", "", "", U)
        .row4(4, "周波数測定装置の有無", "有", "", "", U)
        .row4(5, "その他の工事", "電波法第３章に規定する条件に合致する。", "", "", U)
        .frame(3, 5);
    ExpectPage(pages[0], e);  // no attachment: no heading, no rows
}

// Design (2) of measure 2 placed after row c.
TEST_F(SekkeishoTest, DesignTwoStaysWhileItEndsByRowForty) {
    Doc doc(Design({}));
    struct Case {
        int c;
        size_t pages;
        int heading;
    };
    // c = 35 puts the heading on 37 and its last row on 40, so it stays. c = 36 would end on 41
    // and moves to a new page with the heading on 0. In each case the counter ends on heading + 3.
    for (Case k : {Case{35, 1, 37}, Case{36, 2, 0}, Case{0, 1, 2}}) {
        auto pages = Draw([&](Pdf& pdf) {
            Count cnt(k.c);
            Sekkeisho2(doc.root(), pdf, rec, cnt);
            EXPECT_EQ(cnt.Get(), k.heading + 3) << "c = " << k.c;
        });
        ASSERT_EQ(pages.size(), k.pages) << "c = " << k.c;
        const int h = k.heading;
        Expect e;
        e.row4(h, "16. 工事設計書(2)", "", "", "")
            .row4(h + 1, "空中線の型式", "ダイポール,八木", "", "", U)
            .row4(h + 2, "周波数測定装置の有無", "有", "", "", U)
            .row4(h + 3, "その他の工事", "電波法第３章に規定する条件に合致する。", "", "", U)
            .frame(h + 1, h + 3);
        ExpectPage(pages.back(), e);
    }
}

// A unit block of measure m stays while c + m <= 38, c being the row it follows. After a first
// block ending on row 9 it may end on row 40; the first block shares row 0 with the heading and may
// end on row 39, and a longer one leaves the heading alone on its page.
TEST_F(SekkeishoTest, AUnitBlockMayEndOnRowFortyOrAsTheFirstOnRowThirtyNine) {
    struct Case {
        bool first;
        int m;
        bool stays;
    };
    // A second block follows a first one ending on row 9 and has its header on 11: 9 + 29 = 38
    // stays and ends on 40, while 30 does not fit. A first block follows row 0 with its header on
    // 1: m = 38 ends on 39, and m = 39 moves.
    for (Case k : {Case{false, 29, true}, Case{false, 30, false}, Case{true, 38, true}, Case{true, 39, false}}) {
        SCOPED_TRACE((k.first ? "first, m = " : "second, m = ") + std::to_string(k.m));
        UnitXml big = Numbered(2);
        while (static_cast<int>(big.tubes.size()) < 2 + k.m - 8) big.tubes.push_back({"TUBE-X", "1"});
        std::vector<UnitXml> units{big};
        if (!k.first) units.insert(units.begin(), Numbered(1));
        Doc doc(Design(units));
        int last = -1;
        auto pages = Draw([&](Pdf& pdf) {
            Count cnt;
            last = Sekkeisho1(doc.root(), pdf, rec, cnt);
        });
        ASSERT_EQ(pages.size(), k.stays ? 1u : 2u);
        // On a fresh page the model row is 0 and the header is row 1; after a first unit on the
        // same page the header is row 11.
        const int header = k.stays && !k.first ? 11 : 1;
        EXPECT_EQ(last, header + k.m);
        std::vector<std::string> texts = Actual(pages.back()).texts;
        // Checks the unit number on the header row and the message label on the block's last row.
        EXPECT_NE(std::find(texts.begin(), texts.end(), TextKey(header, "126", "2")), texts.end());
        EXPECT_NE(std::find(texts.begin(), texts.end(), TextKey(header + k.m, "56", "通信欄")), texts.end());
        if (k.first && !k.stays) {
            // When the first block moves, page 1 keeps only the heading.
            EXPECT_EQ(Actual(pages[0]).texts, std::vector<std::string>{TextKey(0, "56", "16. 工事設計書(1)")});
        }
    }
}

TEST_F(SekkeishoTest, DesignTwoWithDiagramMeasuresThree) {
    Design2Xml d;
    // Counter "2" prints 無, diagram "1" adds the 添付図面 row and other "0" leaves its row empty.
    d.antennas = {"2", "9"};  // 9 is not in the table: an empty item
    d.counter = "2", d.diagram = "1", d.other = "0";
    Doc doc(Design({}, d));
    XmlNode design2 = Need(doc.root(), "p:申請書/p:事項書_工事設計書情報/p:工事設計2");
    auto pages = Draw([&](Pdf& pdf) {
        Count cnt(4);
        // The heading goes one row below the counter's 4 and the four item rows follow it, so the
        // counter ends on 9 while the measure is 3. The second call, with the counter reset to 4,
        // draws what the first only counted.
        EXPECT_EQ(Sekkeisho2_1(design2, pdf, false, cnt), 3);
        EXPECT_EQ(cnt.Get(), 9);
        cnt.Set(4);
        EXPECT_EQ(Sekkeisho2_1(design2, pdf, true, cnt), 3);
    });
    Expect e;
    e.row4(5, "16. 工事設計書(2)", "", "", "")
        .row4(6, "空中線の型式", "八木,", "", "", U)
        .row4(7, "周波数測定装置の有無", "無", "", "", U)
        .row4(8, "添付図面", "送信機系統図", "", "", U)
        .row4(9, "その他の工事", "", "", "", U)
        .frame(6, 9);
    ExpectPage(pages.at(0), e);
}

// With the draw flag false, the counter still moves by the header plus eight detail rows (3 to
// 12), but nothing reaches the page. With no attachments, TenpuShorui_1 returns -1 and leaves the
// counter unchanged.
TEST_F(SekkeishoTest, DryRunMovesTheCounterAlikeAndDrawsNothing) {
    Doc doc(Design({Numbered(1)}));
    XmlNode unit = Need(doc.root(), "p:申請書/p:事項書_工事設計書情報/p:工事設計1");
    XmlNode statement = Need(doc.root(), "p:申請書/p:事項書_工事設計書情報");
    auto pages = Draw([&](Pdf& pdf) {
        Count cnt(3);
        EXPECT_EQ(Sekkeisho1_1(unit, pdf, false, cnt, rec), 8);
        EXPECT_EQ(cnt.Get(), 12);
        EXPECT_EQ(TenpuShorui_1(statement, pdf, false, cnt), -1);
        EXPECT_EQ(cnt.Get(), 12);
    });
    Content c = Actual(pages.at(0));
    EXPECT_TRUE(c.texts.empty() && c.lines.empty() && c.rects.empty());
}

// When the first band has no name, the unit prints only its header, even though a later band is
// named; a unit with no ranges does the same. The result is 13: header 1 for the first unit, unit
// 2 on rows 2 to 11, and unit 3's header on 13.
TEST_F(SekkeishoTest, UnitWithoutABandNameHasNoDetailRows) {
    UnitXml bare = Numbered(1);
    bare.ranges = {{"999", {{"F3E", ""}}}, {"144", {{"F3E", ""}}}};  // the first band has no name
    bare.kind = "9";                                                 // not in the table: not red
    UnitXml none = Numbered(3);
    none.ranges.clear();
    Doc doc(Design({bare, Numbered(2), none}));
    auto pages = Draw([&](Pdf& pdf) {
        Count cnt;
        EXPECT_EQ(Sekkeisho1(doc.root(), pdf, rec, cnt), 13);
        for (XmlNode unit : {Find(doc.root(), "p:申請書/p:事項書_工事設計書情報/p:工事設計1"),
                             FindAll(doc.root(), "p:申請書/p:事項書_工事設計書情報/p:工事設計1").back()}) {
            // Each header-only unit measures 0 and moves the counter by one row, from 5 to 6.
            cnt.Set(5);
            EXPECT_EQ(Sekkeisho1_1(unit, pdf, false, cnt, rec), 0);
            EXPECT_EQ(cnt.Get(), 6);
        }
    });
    Expect e;
    e.row(0, "16. 工事設計書(1)").right(0, "MODEL-A(固定用)").unitHeader(1, "1", "", "001-A1");
    DefaultUnit(e, 2, "2", "MODEL-B");
    e.unitHeader(13, "3", "増設", "001-A3");
    ExpectPage(pages.at(0), e);
}

TEST_F(SekkeishoTest, DetailRowVariants) {
    // A list that wraps differently at 281 and at 271 points; an empty type keeps its place.
    // Narrow items grow the line in steps under 10 points, so one of them ends between the two.
    std::string list = "A1A,,F3E(16K)";
    std::vector<Emission> types{{"A1A", ""}, {"", ""}, {"F3E", "16K"}};
    // The loop stops once the first wrapped line differs between 281 and 271 points, which shows
    // the cut is made at 281. The assertion bounds the loop at 300 types.
    while (SplitText(list, 281).front() == SplitText(list, 271).front()) {
        ASSERT_LT(types.size(), 300u);
        list += ",1";
        types.push_back({"1", ""});
    }
    std::vector<std::string> lines = SplitText(list, 281);

    struct Case {
        const char* name;
        UnitXml unit;
        std::vector<std::vector<std::string>> rows;  // detail rows: four columns each
    };
    // Starts from unit 2 with no attachment file name, so the attachment and message rows are left
    // out and the expected rows stop at the rated output.
    auto unit = [](auto change) {
        UnitXml u = Numbered(2);
        u.attachment.name = "";
        change(u);
        return u;
    };
    // Case 1: an unnamed later band keeps its type on an unlabelled row, a modulation note appears
    // in parentheses, and a single tube row shows only the first voltage. Case 2: with no ratings
    // the rated-output row stays, but empty. Case 3 gets its rows from the wrapped list below.
    std::vector<Case> cases{
        {"later band without a name, empty modulation note",
         unit([](UnitXml& u) {
             u.ranges = {{"144", {{"F3E", ""}}}, {"999", {{"A1A", ""}}}};
             u.modulations = {{"F3E", "3", ""}, {"A1A", "1", "電信"}};
             u.tubes = {{"TUBE-A", "1"}};
             u.volts = {"13.8", "12", "24"};
         }),
         {{"電波型式/周波数", "144M", "F3E", ""},
          {"", "", "A1A", ""},
          {"変調方式", "F3E", "周波数変調", ""},
          {"", "A1A", "振幅変調(電信)", ""},
          {"終段管/電圧", "TUBE-A × 1", "", "13.8 V"},
          {"定格出力", "50W,500mW", "", ""}}},
        {"two tubes, one voltage, no rated output, no modulation",
         unit([](UnitXml& u) {
             u.ranges = {{"7", {{"A1A", ""}}}};
             u.modulations.clear();
             u.ratings.clear();
         }),
         {{"電波型式/周波数", "7M", "A1A", ""},
          {"終段管/電圧", "TUBE-A × 1", "", "13.8 V"},
          {"", "TUBE-B × 2", "", ""},
          {"定格出力", "", "", ""}}},
        {"emission list cut at 281 points",
         unit([&](UnitXml& u) {
             u.ranges = {{"430", types}};
             u.modulations.clear();
             u.tubes.clear();
         }),
         {}},
    };
    // One detail row per wrapped line; only the first carries the label and the band.
    for (size_t i = 0; i < lines.size(); ++i)
        cases.back().rows.push_back({i ? "" : "電波型式/周波数", i ? "" : "430M", lines[i], ""});
    cases.back().rows.push_back({"定格出力", "50W,500mW", "", ""});

    for (const Case& c : cases) {
        Doc doc(Design({c.unit}));
        XmlNode node = Need(doc.root(), "p:申請書/p:事項書_工事設計書情報/p:工事設計1");
        auto pages = Draw([&](Pdf& pdf) {
            // With the counter at 20, the model is on row 20, the header on 21 and the detail rows
            // start on 22.
            Count cnt(20);
            EXPECT_EQ(Sekkeisho1_1(node, pdf, true, cnt, rec), static_cast<int>(c.rows.size())) << c.name;
        });
        Expect e;
        e.right(20, "MODEL-B").unitHeader(21, "2", "増設", "001-A2").frame(21, 21 + static_cast<int>(c.rows.size()));
        for (size_t k = 0; k < c.rows.size(); ++k) {
            const auto& r = c.rows[k];
            bool opens = !r[0].empty();
            bool rated = r[0] == "定格出力";
            // The rated-output row has both rules, the first row of every other group has an upper
            // rule, and continuation rows have none.
            e.row4(22 + static_cast<int>(k), r[0], r[1], r[2], r[3], rated ? UL : opens ? U : kNoRule);
        }
        SCOPED_TRACE(c.name);
        ExpectPage(pages.at(0), e);
    }
}

TEST_F(SekkeishoTest, UnitAttachmentKinds) {
    struct Case {
        UnitAttachment att;
        std::vector<std::string> rows;  // values of the attachment and message rows
    };
    // Kind "205" prints 送信機系統図; any other kind, including an empty one, prints the padded その他. An
    // empty file name drops both rows even when there is a message.
    const Case cases[] = {
        {{"205", "k.pdf", "msg"}, {"送信機系統図  k.pdf", "msg"}},
        {{"101", "k.pdf", "msg"}, {"その他　　　  k.pdf", "msg"}},
        {{"", "k.pdf", ""}, {"その他　　　  k.pdf", ""}},
        {{"205", "", "message without a file"}, {}},
    };
    for (const Case& c : cases) {
        UnitXml u = Numbered(1);
        u.attachment = c.att;
        Doc doc(Design({u}));
        XmlNode node = Need(doc.root(), "p:申請書/p:事項書_工事設計書情報/p:工事設計1");
        auto pages = Draw([&](Pdf& pdf) {
            Count cnt;
            // Six detail rows come before the attachment, so the measure is 6 plus the attachment
            // rows drawn.
            EXPECT_EQ(Sekkeisho1_1(node, pdf, true, cnt, rec), 6 + static_cast<int>(c.rows.size()));
        });
        // The unit starts at counter 0, so the attachment rows are 8 and 9; every text from row 8
        // to 40 is compared.
        std::vector<std::string> want, got = TextsOfRows(Actual(pages.at(0)), 8, 40);
        if (!c.rows.empty()) {
            Expect e;
            e.row4(8, "添付書類", c.rows[0], "", "").row4(9, "通信欄", c.rows[1], "", "");
            want = e.content().texts;
        }
        EXPECT_EQ(got, want) << c.att.kind << "/" << c.att.name;
    }
}

TEST_F(SekkeishoTest, AttachmentsBlock) {
    struct Case {
        const char* name;
        std::vector<std::string> attachments;
        int c;
        int measure;
        size_t pages;
        std::vector<std::pair<std::string, std::string>> rows;  // from the heading on
    };
    // The measure is the item rows minus one, and -1 when nothing is listed. After row 34 the
    // heading falls on 36 and the four item rows end on 40, so the block stays; after 35 they
    // would end on 41, so the block moves. An entry with only a name or only a message keeps just
    // that row.
    const Case cases[] = {
        {"nothing to list", {Attachment("", "")}, 10, -1, 1, {}},
        {"nothing to list at row 39 still turns the page", {}, 39, -1, 2, {}},
        {"entries without name and message are skipped",
         {Attachment("", ""), Attachment("", "伝言のみ"), Attachment("c.pdf", "")},
         10,
         1,
         1,
         {{"添付書類", ""}, {"通信欄", "伝言のみ"}, {"添付ファイル名", "c.pdf"}}},
        {"two full entries after row 34 stay",
         {Attachment("a", "1"), Attachment("b", "2")},
         34,
         3,
         1,
         {{"添付書類", ""}, {"添付ファイル名", "a"}, {"通信欄", "1"}, {"添付ファイル名", "b"}, {"通信欄", "2"}}},
        {"two full entries after row 35 move",
         {Attachment("a", "1"), Attachment("b", "2")},
         35,
         3,
         2,
         {{"添付書類", ""}, {"添付ファイル名", "a"}, {"通信欄", "1"}, {"添付ファイル名", "b"}, {"通信欄", "2"}}},
    };
    for (const Case& c : cases) {
        Doc doc(Design({}, {}, c.attachments));
        XmlNode statement = Need(doc.root(), "p:申請書/p:事項書_工事設計書情報");
        auto pages = Draw([&](Pdf& pdf) {
            // The dry-run measure is taken on a separate counter before the real draw starts again
            // from the same row.
            Count probe(c.c);
            EXPECT_EQ(TenpuShorui_1(statement, pdf, false, probe), c.measure) << c.name;
            Count cnt(c.c);
            TenpuShorui(doc.root(), pdf, rec, cnt);
        });
        ASSERT_EQ(pages.size(), c.pages) << c.name;
        // The heading is two rows below c on the same page, or on row 0 when the page turns.
        int heading = c.pages == 1 ? c.c + 2 : 0;
        Expect e;
        for (size_t k = 0; k < c.rows.size(); ++k)
            e.row4(heading + static_cast<int>(k), c.rows[k].first, c.rows[k].second, "", "", k ? U : kNoRule);
        // The frame runs from the first item row to the last; the heading row stays outside it.
        if (!c.rows.empty()) e.frame(heading + 1, heading + static_cast<int>(c.rows.size()) - 1);
        SCOPED_TRACE(c.name);
        ExpectPage(pages.back(), e);
    }
}

}  // namespace
