// The cover page of new-station and change applications. The record is built here so each
// condition can be set on its own; the document (a realistic fixture) supplies the power figure
// and whatever the statement and design sheets on the later pages read.
#include <filesystem>
#include <memory>

#include "applicant_record.h"
#include "fixture_zip.h"
#include "forms.h"
#include "jichitai.h"
#include "page_rows.h"
#include "settings.h"
#include "temp_files.h"
#include "xmlpath.h"

using pelmora::Pdf;

using namespace pagerows;
using applicant::Individual;
using runtest::TempDir;
namespace fs = std::filesystem;

namespace {

constexpr unsigned U = kUpper, UL = kUpper | kLower;

// Rows 1 to 10: the addressee and an individual applicant without nationality, as on every cover.
const std::vector<Row> kApplicant{
    {2, "宛先", "宛先"},
    {4, "1. 申請者"},
    {5, "個人_社団の別", "個人_社団の別", U},
    {6, "郵便番号", "郵便番号", U},
    {7, "住所", "住所", U},
    {8, "電話番号", "電話番号", U},
    {9, "氏名", "氏名", U},
    {10, "上記フリガナ", "氏名フリガナ", UL},
};

Expected With(std::vector<Row> more, std::vector<Frame> frames) {
    Expected e{kApplicant, {{2, 2}, {5, 10}}};
    e.rows.insert(e.rows.end(), more.begin(), more.end());
    e.frames.insert(e.frames.end(), frames.begin(), frames.end());
    return e;
}

// New station, advance payment declared, version "0009": ends on row 28.
const Expected kNewStation = With(
    {
        {12, "2. 欠格事項"},
        {13, "欠格事由の有無", "欠格事由の有無", UL},
        {15, "4. 電波利用料"},
        {16, "申出の有無", "前納_有無", U},
        {17, "前納期間", "前納期間", UL},
        {19, "5. 連絡先"},
        {20, "氏名", "連絡先氏名", U},
        {21, "上記フリガナ", "連絡先氏名フリガナ", U},
        {22, "電話番号", "連絡先電話番号", U},
        {23, "E-Mailアドレス", "電子メールアドレス", UL},
        {25, "申請手数料/免許状受け取り方法"},
        {26, "空中線電力", "1,500 W", U},
        {27, "申請手数料", "4,300 円　　電子納付", U},
        {28, "免許状受取方法", "免許状受取方法", UL},
    },
    {{13, 13}, {16, 17}, {20, 23}, {26, 28}});

// Without advance payment the period row goes and everything after it moves up one row.
const Expected kNewStationNoAdvance = With(
    {
        {12, "2. 欠格事項"},
        {13, "欠格事由の有無", "欠格事由の有無", UL},
        {15, "4. 電波利用料"},
        {16, "申出の有無", "前納_有無", U},
        {18, "5. 連絡先"},
        {19, "氏名", "連絡先氏名", U},
        {20, "上記フリガナ", "連絡先氏名フリガナ", U},
        {21, "電話番号", "連絡先電話番号", U},
        {22, "E-Mailアドレス", "電子メールアドレス", UL},
        {24, "申請手数料/免許状受け取り方法"},
        {25, "空中線電力", "1,500 W", U},
        {26, "申請手数料", "4,300 円　　電子納付", U},
        {27, "免許状受取方法", "免許状受取方法", UL},
    },
    {{13, 13}, {16, 16}, {19, 22}, {25, 27}});

// A change, version "0009": the station section, then contact numbered 3; no fee block.
const Expected kChange = With(
    {
        {12, "2. 無線局に関する事項"},
        {13, "呼出符号", "呼出符号", U},
        {14, "免許の番号", "免許の番号", U},
        {15, "備考", "備考", UL},
        {17, "3. 連絡先"},
        {18, "氏名", "連絡先氏名", U},
        {19, "上記フリガナ", "連絡先氏名フリガナ", U},
        {20, "電話番号", "連絡先電話番号", U},
        {21, "E-Mailアドレス", "電子メールアドレス", UL},
    },
    {{13, 15}, {18, 21}});

// Any other procedure: the applicant and the contact only.
const Expected kOther = With(
    {
        {12, "3. 連絡先"},
        {13, "氏名", "連絡先氏名", U},
        {14, "上記フリガナ", "連絡先氏名フリガナ", U},
        {15, "電話番号", "連絡先電話番号", U},
        {16, "E-Mailアドレス", "電子メールアドレス", UL},
    },
    {{13, 16}});

XmlDocument LoadFixture(const std::string& name) { return ParseXmlTree(fixture::Read(name), "UTF-8"); }

// The later pages read the document by the record's form version, so the two must agree.
const char* FixtureFor(const CommonRecord& rec) {
    if (rec.at("手続き") != "D053") return "d051_individual.xml";
    return IsNewLayout(rec.at("申請書バージョン")) ? "d053_change.xml" : "d053_0008.xml";
}

// Draws with the installed code tables and municipality list, as the converter does, so the
// later pages read what they would read in use.
class CoverTest : public ::testing::Test {
protected:
    void SetUp() override {
        ConfigLoad(fs::path(TESSVIK_DATA_DIR) / "Tessvik.ini");
        UseJichitaiCode(fs::path(TESSVIK_DATA_DIR) / "JichitaiCode.txt");
    }
    void TearDown() override { UseJichitaiCode(""); }

    // Draws the whole application and returns its pages; the power figure element gets `power`.
    std::vector<DrawnPage> Draw(const CommonRecord& rec, const char* power = "1500") {
        XmlDocument doc = LoadFixture(FixtureFor(rec));
        XmlNode root = doc.root();
        if (XmlNode node = Find(root, "p:申請書/p:申請手数料/p:手数料_空中線電力")) doc.SetText(node, power);
        std::string out = dir / "cover.pdf";
        Pdf pdf(out);
        KaikyokuHenkou(root, pdf, rec);
        auto pages = ReadPdfFile(out);
        // Cover, statement of matters, then at least one design sheet.
        EXPECT_GE(pages.size(), 3u);
        return pages;
    }

    TempDir dir;
};

CommonRecord Record(const char* procedure, const char* version, const char* advance = "有") {
    auto rec = Individual(procedure, procedure == std::string("D053") ? "変更申請" : "開局申請", version);
    rec.fee = 4300;
    if (std::string(advance) == "無") {
        rec.fields["前納_有無"] = "無";
        rec.fields["前納期間"] = "";
    }
    return rec;
}

}  // namespace

TEST_F(CoverTest, RowsFollowProcedureVersionAndAdvancePayment) {
    struct Case {
        const char* procedure;
        const char* version;
        const char* advance;
        Expected expected;
    };
    const Case cases[] = {
        {"D051", "0009", "有", kNewStation},
        {"D051", "0009", "無", kNewStationNoAdvance},
        {"D053", "0009", "有", kChange},
        {"D053", "0010", "有", kChange},
        {"D053", "0008", "有", Upto(kChange, 15)},
        {"D054", "0009", "有", kOther},
        // Between the two layouts the old one holds, for the contact section as for the fee block.
        {"D053", "00085", "有", Upto(kChange, 15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.procedure) + " " + c.version + " " + c.advance);
        auto rec = Record(c.procedure, c.version, c.advance);
        auto pages = Draw(rec);
        if (!pages.empty()) ExpectPage(pages[0], rec, rec.at("手続き名"), c.expected);
    }
}

// The longest cover, a new station's club with nationality: section 1 grows by three rows, the
// representative's row reads "(代表者)氏名", and the page ends on row 31.
TEST_F(CoverTest, ClubWithNationalityEndsOnRow31) {
    auto rec = applicant::ClubWithNationality(Record("D051", "0009"));
    Expected e{kApplicant, {{2, 2}, {5, 13}}};
    e.rows.resize(e.rows.size() - 2);  // in place of the individual's name rows
    e.rows.insert(e.rows.end(), {{9, "国籍", "国籍", U},
                                 {10, "社団名", "社団名", U},
                                 {11, "上記フリガナ", "社団名フリガナ", U},
                                 {12, "(代表者)氏名", "氏名", U},
                                 {13, "上記フリガナ", "氏名フリガナ", UL}});
    for (Row r : kNewStation.rows)
        if (r.row > 10) e.rows.push_back({r.row + 3, r.label, r.value, r.rules});
    for (Frame f : kNewStation.frames)
        if (f.first > 10) e.frames.push_back({f.first + 3, f.last + 3});
    EXPECT_EQ(e.rows.back().row, 31);
    auto pages = Draw(rec);
    if (!pages.empty()) ExpectPage(pages[0], rec, rec.at("手続き名"), e);
}

// The declared power is grouped like the fee; a figure that is not a whole number is shown as typed.
TEST_F(CoverTest, PowerFigure) {
    struct Case {
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"1500", "1,500 W"}, {"", "0 W"},      {"0", "0 W"},
        {"007", "7 W"},      {"999", "999 W"}, {"1234567", "1,234,567 W"},
        {"0.5", "0.5 W"},    {"-5", "-5 W"},   {"123456789012345678901234", "123456789012345678901234 W"},
    };
    auto rec = Record("D051", "0009");
    for (const Case& c : cases) {
        auto pages = Draw(rec, c.text);
        if (pages.empty()) continue;
        auto row = pages[0].RowTexts(26);
        ASSERT_EQ(row.size(), 2u) << c.text;
        EXPECT_EQ(row[0].text, "空中線電力");
        EXPECT_EQ(row[1].text, c.shown) << c.text;
        // The fee does not depend on the power figure.
        auto fee = pages[0].RowTexts(27);
        ASSERT_EQ(fee.size(), 2u);
        EXPECT_EQ(fee[1].text, "4,300 円　　電子納付");
    }
}
