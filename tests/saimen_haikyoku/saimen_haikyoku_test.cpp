// The re-licence and abolition forms, drawn from a record built here and read back from the PDF.
#include "applicant_record.h"
#include "forms.h"
#include "page_rows.h"
#include "settings.h"
#include "temp_files.h"

using pelmora::Pdf;

using namespace pagerows;
using applicant::ClubWithNationality;
using applicant::Individual;
using runtest::TempDir;

namespace {

// Rule flags per expected row: U is an upper rule only and UL is upper and lower; rows that list
// no flag take the Expected default.
constexpr unsigned U = kUpper, UL = kUpper | kLower;

// An individual applicant without nationality, with a call sign, version "0009".
const Expected kSaimenIndividual{
    {
        {2, "宛先", "宛先", UL},
        {4, "1. 申請者"},
        {5, "個人_社団の別", "個人_社団の別", U},
        {6, "郵便番号", "郵便番号", U},
        {7, "住所", "住所", U},
        {8, "電話番号", "電話番号", U},
        {9, "(代表者)氏名", "氏名", U},
        {10, "上記フリガナ", "氏名フリガナ", UL},
        {12, "2. 欠格事項"},
        {13, "欠格事由の有無", "欠格事由の有無", UL},
        {15, "3. 免許/再免許に関する事項"},
        {16, "免許の番号", "免許の番号", U},
        {17, "呼出符号", "呼出符号", U},
        {18, "免許の年月日", "免許の年月日", U},
        {19, "備考", "備考", UL},
        {21, "4. 電波利用料"},
        {22, "前納_有無", "前納_有無", U},
        {23, "前納にかかる期間", "前納期間", UL},
        {25, "5. 連絡先"},
        {26, "氏名", "連絡先氏名", U},
        {27, "上記フリガナ", "連絡先氏名フリガナ", U},
        {28, "電話番号", "連絡先電話番号", U},
        {29, "E-Mailアドレス", "電子メールアドレス", UL},
        {31, "申請手数料等"},
        {32, "申請手数料", "1,950 円　　電子納付", U},
        {33, "免許状受取方法", "免許状受取方法", UL},
    },
    {{2, 2}, {5, 10}, {13, 13}, {16, 19}, {22, 23}, {26, 29}, {32, 33}},
};

// A club with nationality: three more rows in section 1, the page ends on row 36.
const Expected kSaimenClub{
    {
        {2, "宛先", "宛先", UL},
        {4, "1. 申請者"},
        {5, "個人_社団の別", "個人_社団の別", U},
        {6, "郵便番号", "郵便番号", U},
        {7, "住所", "住所", U},
        {8, "電話番号", "電話番号", U},
        {9, "国籍", "国籍", U},
        {10, "社団名", "社団名", U},
        {11, "上記フリガナ", "社団名フリガナ", U},
        {12, "(代表者)氏名", "氏名", U},
        {13, "上記フリガナ", "氏名フリガナ", UL},
        {15, "2. 欠格事項"},
        {16, "欠格事由の有無", "欠格事由の有無", UL},
        {18, "3. 免許/再免許に関する事項"},
        {19, "免許の番号", "免許の番号", U},
        {20, "呼出符号", "呼出符号", U},
        {21, "免許の年月日", "免許の年月日", U},
        {22, "備考", "備考", UL},
        {24, "4. 電波利用料"},
        {25, "前納_有無", "前納_有無", U},
        {26, "前納にかかる期間", "前納期間", UL},
        {28, "5. 連絡先"},
        {29, "氏名", "連絡先氏名", U},
        {30, "上記フリガナ", "連絡先氏名フリガナ", U},
        {31, "電話番号", "連絡先電話番号", U},
        {32, "E-Mailアドレス", "電子メールアドレス", UL},
        {34, "申請手数料等"},
        {35, "申請手数料", "1,950 円　　電子納付", U},
        {36, "免許状受取方法", "免許状受取方法", UL},
    },
    {{2, 2}, {5, 13}, {16, 16}, {19, 22}, {25, 26}, {29, 32}, {35, 36}},
};

// Without a call sign the licence date moves up and section 3 closes after three rows.
const Expected kSaimenNoCallSign{
    {
        {2, "宛先", "宛先", UL},
        {4, "1. 申請者"},
        {5, "個人_社団の別", "個人_社団の別", U},
        {6, "郵便番号", "郵便番号", U},
        {7, "住所", "住所", U},
        {8, "電話番号", "電話番号", U},
        {9, "(代表者)氏名", "氏名", U},
        {10, "上記フリガナ", "氏名フリガナ", UL},
        {12, "2. 欠格事項"},
        {13, "欠格事由の有無", "欠格事由の有無", UL},
        {15, "3. 免許/再免許に関する事項"},
        {16, "免許の番号", "免許の番号", U},
        {17, "免許の年月日", "免許の年月日", U},
        {18, "備考", "備考", UL},
        {20, "4. 電波利用料"},
        {21, "前納_有無", "前納_有無", U},
        {22, "前納にかかる期間", "前納期間", UL},
        {24, "5. 連絡先"},
        {25, "氏名", "連絡先氏名", U},
        {26, "上記フリガナ", "連絡先氏名フリガナ", U},
        {27, "電話番号", "連絡先電話番号", U},
        {28, "E-Mailアドレス", "電子メールアドレス", UL},
        {30, "申請手数料等"},
        {31, "申請手数料", "1,950 円　　電子納付", U},
        {32, "免許状受取方法", "免許状受取方法", UL},
    },
    {{2, 2}, {5, 10}, {13, 13}, {16, 18}, {21, 22}, {25, 28}, {31, 32}},
};

// Abolition by an individual without nationality: ends on row 22.
const Expected kHaikyokuIndividual{
    {
        {2, "宛先", "宛先"},
        {4, "1. 届出者"},
        {5, "個人_社団の別", "個人_社団の別"},
        {6, "郵便番号", "郵便番号", U},
        {7, "住所", "住所", U},
        {8, "電話番号", "電話番号", U},
        {9, "氏名", "氏名", U},
        {10, "上記フリガナ", "氏名フリガナ", UL},
        {12, "2. 廃止に係る事項"},
        {13, "呼出符号", "呼出符号"},
        {14, "免許の番号", "免許の番号", U},
        {15, "廃止年月日", "廃止年月日", U},
        {16, "備考", "備考", U},
        {18, "3. 連絡先"},
        {19, "氏名", "連絡先氏名"},
        {20, "上記フリガナ", "連絡先氏名フリガナ", U},
        {21, "電話番号", "連絡先電話番号", U},
        {22, "E-Mailアドレス", "電子メールアドレス", U},
    },
    {{2, 2}, {5, 10}, {13, 16}, {19, 22}},
};

// Abolition by a club with nationality and no call sign: the call-sign row stays, empty.
const Expected kHaikyokuClub{
    {
        {2, "宛先", "宛先"},
        {4, "1. 届出者"},
        {5, "個人_社団の別", "個人_社団の別"},
        {6, "郵便番号", "郵便番号", U},
        {7, "住所", "住所", U},
        {8, "電話番号", "電話番号", U},
        {9, "国籍", "国籍", U},
        {10, "社団名", "社団名", U},
        {11, "上記フリガナ", "社団名フリガナ", U},
        {12, "代表者氏名", "氏名", U},
        {13, "上記フリガナ", "氏名フリガナ", U},
        {15, "2. 廃止に係る事項"},
        {16, "呼出符号", "呼出符号"},
        {17, "免許の番号", "免許の番号", U},
        {18, "廃止年月日", "廃止年月日", U},
        {19, "備考", "備考", U},
        {21, "3. 連絡先"},
        {22, "氏名", "連絡先氏名"},
        {23, "上記フリガナ", "連絡先氏名フリガナ", U},
        {24, "電話番号", "連絡先電話番号", U},
        {25, "E-Mailアドレス", "電子メールアドレス", U},
    },
    {{2, 2}, {5, 13}, {16, 19}, {22, 25}},
};

using Builder = void (*)(XmlNode, Pdf&, const CommonRecord&);

// Draws the form into a file of its own and reads it back; the form must be exactly one page.
DrawnPage Draw(Builder build, const CommonRecord& rec, const TempDir& dir) {
    // Each call writes the same form.pdf in the test's directory, so in the loops below every draw
    // replaces the last one.
    std::string out = dir / "form.pdf";
    Pdf pdf(out, "C:\\申請\\form.zip");
    // No XML node is passed, so the form is drawn from the record alone.
    build(nullptr, pdf, rec);
    auto pages = ReadPdfFile(out);
    EXPECT_EQ(pages.size(), 1u);
    // Returning an empty page lets ExpectPage fail on the content instead of this function
    // indexing an empty vector.
    if (pages.empty()) return {};
    const DrawnText* title = pages[0].FindText(rec.at("手続き名"));
    // The title is found by the record's procedure name, and its midpoint (x plus half its width)
    // must lie within half a point of x = 297.
    EXPECT_TRUE(title && std::abs(title->x + Pdf::GetTextWidth(title->text) / 2 - 297) < 0.5) << "title not centred";
    return pages[0];
}

class FormTest : public ::testing::Test {
protected:
    // Clears the run settings before each test, so a form is never drawn with configuration left
    // by an earlier test.
    void SetUp() override { ConfigReset(); }
    TempDir dir;
};

}  // namespace

// Version "0009" gives the full individual layout, which ends on the receipt-method row 33.
TEST_F(FormTest, SaimenIndividualNewLayout) {
    auto rec = Individual("D052", "再免許申請", "0009");
    ExpectPage(Draw(Saimen, rec, dir), rec, "再免許申請", kSaimenIndividual);
}

// The fee block belongs to form versions "0009" and later, compared as text.
TEST_F(FormTest, SaimenFeeBlockFollowsVersion) {
    // lastRow is where the page must stop: row 29 (the E-Mail row) when the fee block is left out,
    // and row 33 when it is printed.
    struct Case {
        const char* version;
        int lastRow;
    };
    // Versions are compared as text: "0008" and the empty string fall below "0009", while "0010"
    // is above it.
    for (auto c : {Case{"0008", 29}, Case{"", 29}, Case{"0009", 33}, Case{"0010", 33}}) {
        SCOPED_TRACE(c.version);
        auto rec = Individual("D052", "再免許申請", c.version);
        rec.fields["連絡先氏名"] = "連絡　花子";  // the contact rows print whatever the version
        // The fee and receipt method are set for every version, so the older ones prove that the
        // block is left out rather than drawn empty.
        rec.fee = 1950;
        rec.fields["免許状受取方法"] = "返信用封筒別送";
        ExpectPage(Draw(Saimen, rec, dir), rec, "再免許申請", Upto(kSaimenIndividual, c.lastRow));
    }
}

// Nationality, club name and its reading add three rows to section 1, so every later row moves
// down by three: 33 + 3 = 36.
TEST_F(FormTest, SaimenClubWithNationalityEndsOnRow36) {
    auto rec = ClubWithNationality(Individual("D052", "再免許申請", "0009"));
    ExpectPage(Draw(Saimen, rec, dir), rec, "再免許申請", kSaimenClub);
}

// On this form an empty call sign removes its row. Section 3 then has three rows and everything
// after moves up by one, ending on row 32.
TEST_F(FormTest, SaimenWithoutCallSign) {
    auto rec = Individual("D052", "再免許申請", "0009");
    rec.fields["呼出符号"] = "";
    ExpectPage(Draw(Saimen, rec, dir), rec, "再免許申請", kSaimenNoCallSign);
}

// Thousands are separated by commas and there is no separator below 1,000, so 0 prints as "0". Row
// 32 is the fee row of the individual layout, and RowTexts gives the label and then the value.
TEST_F(FormTest, SaimenFeeText) {
    struct Case {
        unsigned long long fee;
        const char* text;
    };
    for (auto c : {Case{0, "0 円　　電子納付"}, Case{999, "999 円　　電子納付"}, Case{1950, "1,950 円　　電子納付"},
                   Case{1234567, "1,234,567 円　　電子納付"}}) {
        auto rec = Individual("D052", "再免許申請", "0009");
        rec.fee = c.fee;
        auto row = Draw(Saimen, rec, dir).RowTexts(32);
        ASSERT_EQ(row.size(), 2u) << c.fee;
        EXPECT_EQ(row[1].text, c.text);
    }
}

// The abolition form has no fee block, so an individual's page ends with the contact E-Mail row on
// 22.
TEST_F(FormTest, HaikyokuIndividualEndsOnRow22) {
    auto rec = Individual("D055", "廃止届", "0009");
    ExpectPage(Draw(Haikyoku, rec, dir), rec, "廃止届", kHaikyokuIndividual);
}

// Unlike the re-licence form, the abolition form keeps the call-sign row when it is empty. With
// the three club rows the page ends on row 25.
TEST_F(FormTest, HaikyokuClubKeepsEmptyCallSignRow) {
    auto rec = ClubWithNationality(Individual("D055", "廃止届", "0008"));
    rec.fields["呼出符号"] = "";
    ExpectPage(Draw(Haikyoku, rec, dir), rec, "廃止届", kHaikyokuClub);
}
