// The common record of every fixture, field by field, and the rules that depend on the document.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "reader.h"
#include "reader_support.h"
#include "settings.h"
#include "tessvik_error.h"
#include "xmlpath.h"

namespace {

using Fields = std::map<std::string, std::string, std::less<>>;

// One fixture, the fee the reader must parse from it, and every common field it must yield; the
// maps are compared whole, so a key listed with "" must be present but empty, while a key left out
// must be absent.
struct RecordCase {
    const char* file;
    // Zero where the fixture's layout or procedure carries no fee, as the old layout, the change
    // and the abolition rows show.
    unsigned long long fee;
    Fields fields;
};

// Shared expected texts: the full period is what period kind "1" yields (see
// AdvancePaymentPeriod), and the collect text is one receipt method that several fixtures pick.
const std::string kFullPeriod = "無線局の免許の有効期間まで前納します。";
const std::string kCollect = "送料受取人払いによる受領(料金:500円)";

// clang-format off
const RecordCase kRecords[] = {
    {"d051_individual.xml", 2900,
     {{"手続き", "D051"}, {"手続き名", "無線局免許申請書"}, {"申請書バージョン", "0009"},
      {"宛先", "関東総合通信局長"}, {"申請区分", "開設"}, {"個人_社団の別", "個人"},
      {"社団名", ""}, {"社団名フリガナ", ""}, {"氏名", "波野　信夫"}, {"氏名フリガナ", "ナミノ　ノブオ"},
      {"郵便番号", "101-0054"}, {"都道府県", "東京都"}, {"市区町村", "千代田区"}, {"町名", "神田錦町九丁目8番7号"},
      {"住所", "東京都千代田区神田錦町九丁目8番7号"}, {"電話番号", "03-5555-0123"}, {"国籍", ""},
      {"欠格事由の有無", "無"}, {"免許の番号", ""}, {"呼出符号", ""}, {"免許の年月日", ""}, {"備考", ""},
      {"前納_有無", "有"}, {"前納期間", kFullPeriod},
      {"連絡先氏名", "波野　信夫"}, {"連絡先氏名フリガナ", "ナミノ　ノブオ"}, {"連絡先電話番号", "090-5555-0199"},
      {"電子メールアドレス", "nobuo@example.jp"}, {"免許状受取方法", "返信用封筒別送"}}},
    {"d051_club_nationality.xml", 4300,
     {{"手続き", "D051"}, {"手続き名", "無線局免許申請書"}, {"申請書バージョン", "0009"},
      {"宛先", "近畿総合通信局長"}, {"申請区分", "開設"}, {"個人_社団の別", "社団"},
      {"社団名", "なみはや国際アマチュア無線クラブ"}, {"社団名フリガナ", "ナミハヤコクサイアマチュアムセンクラブ"},
      {"氏名", "スミス　ジョン"}, {"氏名フリガナ", "スミス　ジョン"},
      {"郵便番号", "530-0001"}, {"都道府県", "大阪府"}, {"市区町村", "大阪市北区"},
      {"町名", "梅田九丁目1番1号　なみはやビル3階"}, {"住所", "大阪府大阪市北区梅田九丁目1番1号　なみはやビル3階"},
      {"電話番号", "06-5555-0456"}, {"国籍", "米国"},
      {"欠格事由の有無", "無"}, {"免許の番号", ""}, {"呼出符号", ""}, {"免許の年月日", ""}, {"備考", ""},
      {"前納_有無", "有"}, {"前納期間", "その他（3年）"},
      {"連絡先氏名", "スミス　ジョン"}, {"連絡先氏名フリガナ", "スミス　ジョン"}, {"連絡先電話番号", "06-5555-0457"},
      {"電子メールアドレス", "club@example.org"}, {"免許状受取方法", kCollect}}},
    {"d052_0009.xml", 1950,
     {{"手続き", "D052"}, {"手続き名", "再免許申請書"}, {"申請書バージョン", "0009"},
      {"宛先", "関東総合通信局長"}, {"申請区分", "再免許"}, {"個人_社団の別", "個人"},
      {"社団名", ""}, {"社団名フリガナ", ""}, {"氏名", "山並　花子"}, {"氏名フリガナ", "ヤマナミ　ハナコ"},
      {"郵便番号", "220-0012"}, {"都道府県", "神奈川県"}, {"市区町村", "横浜市鶴見区"}, {"町名", "鶴見中央九丁目3番地"},
      {"住所", "神奈川県横浜市鶴見区鶴見中央九丁目3番地"}, {"電話番号", "045-555-0789"}, {"国籍", ""},
      {"欠格事由の有無", "無"}, {"免許の番号", "関ア第123456号"}, {"呼出符号", "JJ1ZZT"},
      {"免許の年月日", "令和2年4月1日"}, {"備考", "常置場所の変更はありません。"},
      {"前納_有無", "無"}, {"前納期間", ""},
      {"連絡先氏名", "山並　花子"}, {"連絡先氏名フリガナ", "ヤマナミ　ハナコ"}, {"連絡先電話番号", "045-555-0789"},
      {"電子メールアドレス", "hanako@example.jp"}, {"免許状受取方法", "窓口受領"}}},
    // Old layout: station and disqualification under 再免許情報, no contact, fee or receipt method.
    {"d052_0008.xml", 0,
     {{"手続き", "D052"}, {"手続き名", "再免許申請書"}, {"申請書バージョン", "0008"},
      {"宛先", "近畿総合通信局長"}, {"申請区分", "再免許"}, {"個人_社団の別", "個人"},
      {"社団名", ""}, {"社団名フリガナ", ""}, {"氏名", "金　海成"}, {"氏名フリガナ", "キム　ヘソン"},
      {"郵便番号", "541-0041"}, {"都道府県", "大阪府"}, {"市区町村", "大阪市中央区"}, {"町名", "北浜九丁目2番3号"},
      {"住所", "大阪府大阪市中央区北浜九丁目2番3号"}, {"電話番号", "06-5555-0321"}, {"国籍", "大韓民国(韓国)"},
      {"欠格事由の有無", "有"}, {"免許の番号", "近ア第7890号"}, {"呼出符号", "JR3ZZQ"},
      {"免許の年月日", "平成30年12月05日"}, {"備考", ""},
      {"前納_有無", "有"}, {"前納期間", "その他（5年）"},
      {"連絡先氏名", ""}, {"連絡先氏名フリガナ", ""}, {"連絡先電話番号", ""}, {"電子メールアドレス", ""}}},
    // A change: licence fields from the statement, no licence date, remarks always empty.
    {"d053_change.xml", 0,
     {{"手続き", "D053"}, {"手続き名", "無線局変更申請（届）書"}, {"申請書バージョン", "0009"},
      {"宛先", "関東総合通信局長"}, {"申請区分", "変更"}, {"個人_社団の別", "個人"},
      {"社団名", ""}, {"社団名フリガナ", ""}, {"氏名", "山並　花子"}, {"氏名フリガナ", "ヤマナミ　ハナコ"},
      {"郵便番号", "230-0051"}, {"都道府県", "神奈川県"}, {"市区町村", "横浜市鶴見区"}, {"町名", "鶴見中央九丁目5番6号"},
      {"住所", "神奈川県横浜市鶴見区鶴見中央九丁目5番6号"}, {"電話番号", "045-555-0111"}, {"国籍", ""},
      {"欠格事由の有無", "無"}, {"免許の番号", "関ア第654321号"}, {"呼出符号", "JJ1ZZT"}, {"備考", ""},
      {"前納_有無", "無"}, {"前納期間", ""},
      {"連絡先氏名", "山並　花子"}, {"連絡先氏名フリガナ", "ヤマナミ　ハナコ"}, {"連絡先電話番号", "080-5555-0222"},
      {"電子メールアドレス", "hanako@example.jp"}, {"免許状受取方法", kCollect}}},
    {"d053_0008.xml", 0,
     {{"手続き", "D053"}, {"手続き名", "無線局変更申請（届）書"}, {"申請書バージョン", "0008"},
      {"宛先", "信越総合通信局長"}, {"申請区分", "変更"}, {"個人_社団の別", "個人"},
      {"社団名", ""}, {"社団名フリガナ", ""}, {"氏名", "高原　誠"}, {"氏名フリガナ", "タカハラ　マコト"},
      {"郵便番号", "380-0001"}, {"都道府県", "長野県"}, {"市区町村", "長野市"}, {"町名", "大手九丁目4番5号"},
      {"住所", "長野県長野市大手九丁目4番5号"}, {"電話番号", "026-555-0333"}, {"国籍", ""},
      {"欠格事由の有無", "無"}, {"免許の番号", "信ア第5555号"}, {"呼出符号", "JH0ZZW"}, {"備考", ""},
      {"前納_有無", "無"}, {"前納期間", ""},
      {"連絡先氏名", ""}, {"連絡先氏名フリガナ", ""}, {"連絡先電話番号", ""}, {"電子メールアドレス", ""}}},
    // An abolition: its own date and remark, no licence date.
    {"d055_individual.xml", 0,
     {{"手続き", "D055"}, {"手続き名", "無線局廃止届"}, {"申請書バージョン", "0009"},
      {"宛先", "九州総合通信局長"}, {"申請区分", "廃止"}, {"個人_社団の別", "個人"},
      {"社団名", ""}, {"社団名フリガナ", ""}, {"氏名", "森川　一郎"}, {"氏名フリガナ", "モリカワ　イチロウ"},
      {"郵便番号", "810-0001"}, {"都道府県", "福岡県"}, {"市区町村", "福岡市中央区"}, {"町名", "天神九丁目9番9号"},
      {"住所", "福岡県福岡市中央区天神九丁目9番9号"}, {"電話番号", "092-555-0666"}, {"国籍", ""},
      {"欠格事由の有無", "無"}, {"免許の番号", "九ア第24680号"}, {"呼出符号", "JA6ZZK"},
      {"廃止年月日", "令和6年10月1日"}, {"備考", "転居のため廃止します。"},
      {"前納_有無", "無"}, {"前納期間", ""},
      {"連絡先氏名", "森川　一郎"}, {"連絡先氏名フリガナ", "モリカワ　イチロウ"}, {"連絡先電話番号", "092-555-0666"},
      {"電子メールアドレス", "ichiro@example.jp"}, {"免許状受取方法", ""}}},
    // A club without the optional abolition remark.
    {"d055_club.xml", 0,
     {{"手続き", "D055"}, {"手続き名", "無線局廃止届"}, {"申請書バージョン", "0009"},
      {"宛先", "北海道総合通信局長"}, {"申請区分", "廃止"}, {"個人_社団の別", "社団"},
      {"社団名", "港町アマチュア無線クラブ"}, {"社団名フリガナ", "ミナトマチアマチュアムセンクラブ"},
      {"氏名", "港　一郎"}, {"氏名フリガナ", "ミナト　イチロウ"},
      {"郵便番号", "040-0001"}, {"都道府県", "北海道"}, {"市区町村", "函館市"}, {"町名", "元町九丁目1番1号"},
      {"住所", "北海道函館市元町九丁目1番1号"}, {"電話番号", "0138-55-0777"}, {"国籍", ""},
      {"欠格事由の有無", "無"}, {"免許の番号", "北ア第135号"}, {"呼出符号", "JL8ZZB"},
      {"廃止年月日", "令和6年3月31日"}, {"備考", ""},
      {"前納_有無", "無"}, {"前納期間", ""},
      {"連絡先氏名", "港　一郎"}, {"連絡先氏名フリガナ", "ミナト　イチロウ"}, {"連絡先電話番号", "0138-55-0778"},
      {"電子メールアドレス", ""}, {"免許状受取方法", ""}}},
};
// clang-format on

using Record = InstalledData;

// SCOPED_TRACE puts the file name on every failure inside the loop, since all fixtures share one
// test body.
TEST_F(Record, EveryFixtureFieldByField) {
    for (const auto& c : kRecords) {
        SCOPED_TRACE(c.file);
        Doc doc = LoadFixture(c.file);
        CommonRecord rec = XmlCommon(Root(doc));
        // ERROR false means the procedure ID was found in the installed code table and the record
        // was filled normally.
        EXPECT_FALSE(rec.ERROR);
        EXPECT_EQ(rec.fee, c.fee);
        EXPECT_EQ(rec.feeText, "");
        // The whole map, so a field that should not be there (a licence date on a change) shows too.
        EXPECT_EQ(rec.fields, c.fields);
    }
}

// The forms' keys are checked against kRecordFields when they are built: the list must be exactly
// what the records hold, so that a key the reader fills under another name cannot pass.
TEST_F(Record, TheFieldListIsWhatTheRecordsHold) {
    // Gathers every key any fixture yields; the two loops together make kRecordFields and the
    // reader's output match in both directions.
    std::set<std::string, std::less<>> filled;
    for (const auto& c : kRecords) {
        Doc doc = LoadFixture(c.file);
        for (const auto& [key, value] : XmlCommon(Root(doc)).fields) {
            // A key the reader fills that the list lacks fails here, naming the fixture it came
            // from.
            EXPECT_TRUE(IsRecordField(key)) << key << " (" << c.file << ") is not in kRecordFields";
            filled.insert(key);
        }
    }
    // A listed field that no fixture produces fails here, so adding a field to kRecordFields needs
    // a fixture that fills it.
    for (std::string_view field : kRecordFields) EXPECT_TRUE(filled.count(field)) << field << " is never filled";
}

// "D051 " shows the ID is not trimmed before lookup: the trailing space alone makes an otherwise
// known ID fail, and the raw text is still kept under 手続き.
TEST_F(Record, AnUnnamedProcedureGivesTheFailedRecord) {
    // "" and an ID the table lacks; the record then holds these four fields and nothing else.
    for (std::string_view id : {"", "D099", "D051 "}) {
        Doc doc = LoadFixture("d051_individual.xml");
        // The ID sits in the management part of the document, not in the application body, hence
        // the m: path.
        SetText(doc, "m:構成管理情報/m:管理情報/m:手続情報/m:手続ID", id);
        CommonRecord rec = XmlCommon(Root(doc));
        EXPECT_TRUE(rec.ERROR) << id;
        EXPECT_EQ(rec.fields,
                  (Fields{{"手続き", std::string(id)}, {"手続き名", ""}, {"免許の番号", ""}, {"呼出符号", ""}}));
    }
    // Without code tables nothing is named at all.
    ConfigReset();
    // This fixture resolves under SetUp's settings in the first test, so the ERROR here comes only
    // from the reset.
    Doc doc = LoadFixture("d052_0009.xml");
    EXPECT_TRUE(XmlCommon(Root(doc)).ERROR);
}

// Lookup ignores case, but the returned ID is the text as written ("d052"), not the table's
// spelling; only the name comes from the table.
TEST_F(Record, AProcedureIDMatchesTheTableWhateverItsCase) {
    Doc doc = LoadFixture("d052_0009.xml");
    SetText(doc, "m:構成管理情報/m:管理情報/m:手続情報/m:手続ID", "d052");
    EXPECT_EQ(XmlTetsuzuki(Root(doc)), (std::pair<std::string, std::string>{"d052", "再免許申請書"}));
}

// The flag is 有 only when wanted is "1"; then kind "1" gives the full period whatever the years,
// and any other kind, even empty or " 1", gives その他 with the years text put inside, e.g. " 1" with
// "4" gives その他（4年）. Any other wanted text gives 無 and an empty period whatever the kind.
TEST_F(Record, AdvancePaymentPeriod) {
    struct Case {
        std::string_view wanted, kind, years, flag, period;
    };
    // clang-format off
    const Case cases[] = {
        {"1", "1", "", "有", kFullPeriod},
        {"1", "1", "5", "有", kFullPeriod},
        {"1", "2", "3", "有", "その他（3年）"},
        {"1", "", "", "有", "その他（年）"},
        {"1", " 1", "4", "有", "その他（4年）"},
        {"0", "1", "5", "無", ""},
        {"", "2", "5", "無", ""},
    };
    // clang-format on
    for (const auto& c : cases) {
        // A fresh fixture per case, so one case's edits never carry into the next.
        Doc doc = LoadFixture("d052_0009.xml");
        SetText(doc, "p:申請書/p:電波利用料の前納の申出/p:前納_有無", c.wanted);
        SetText(doc, "p:申請書/p:電波利用料の前納の申出/p:前納に係る期間/p:前納に係る期間区分", c.kind);
        SetText(doc, "p:申請書/p:電波利用料の前納の申出/p:前納に係る期間/p:年", c.years);
        CommonRecord rec = XmlCommon(Root(doc));
        EXPECT_EQ(rec.at("前納_有無"), c.flag) << c.wanted << "/" << c.kind;
        EXPECT_EQ(rec.at("前納期間"), c.period) << c.wanted << "/" << c.kind;
    }
}

// Only plain digit strings that fit in unsigned long long become the fee, printed with thousands
// commas (1234567 prints as 1,234,567); an empty text is 0. A comma, a sign, a leading space or a
// 23-digit value too large for 64 bits leaves the fee 0 and prints the text exactly as written.
TEST_F(Record, FeeTextsThatAreNoNumberPrintAsWritten) {
    struct Case {
        std::string_view text;
        unsigned long long fee;
        std::string_view printed;
    };
    // clang-format off
    const Case cases[] = {
        {"", 0, "0"}, {"0", 0, "0"}, {"4300", 4300, "4,300"}, {"1234567", 1234567, "1,234,567"},
        {"1,950", 0, "1,950"}, {"-5", 0, "-5"}, {" 100", 0, " 100"}, {"99999999999999999999999", 0, "99999999999999999999999"},
    };
    // clang-format on
    for (const auto& c : cases) {
        Doc doc = LoadFixture("d052_0009.xml");
        SetText(doc, "p:申請書/p:申請手数料/p:手数料額", c.text);
        CommonRecord rec = XmlCommon(Root(doc));
        EXPECT_EQ(rec.fee, c.fee) << c.text;
        EXPECT_EQ(rec.FeeAmount(), c.printed) << c.text;
    }
}

TEST_F(Record, OnlyTheNameIndividualTakesTheIndividualBranch) {
    // 2 is named 団体, 7 has no name: both read the club's and representative's elements.
    for (std::string_view kind : {"2", "7", ""}) {
        Doc doc = LoadFixture("d055_club.xml");
        SetText(doc, "p:申請書/p:申請者等情報/p:団体_個人の別", kind);
        CommonRecord rec = XmlCommon(Root(doc));
        EXPECT_EQ(rec.at("社団名"), "港町アマチュア無線クラブ") << kind;
        EXPECT_EQ(rec.at("氏名"), "港　一郎") << kind;
    }
    // Code "3" is the one whose table name selects the individual branch here: the record then
    // says 個人, clears both club fields, and takes 氏名 and its reading from the elements where this
    // club fixture keeps the club's name.
    Doc doc = LoadFixture("d055_club.xml");
    SetText(doc, "p:申請書/p:申請者等情報/p:団体_個人の別", "3");
    CommonRecord rec = XmlCommon(Root(doc));
    EXPECT_EQ(rec.at("個人_社団の別"), "個人");
    EXPECT_EQ(rec.at("社団名"), "");
    EXPECT_EQ(rec.at("社団名フリガナ"), "");
    EXPECT_EQ(rec.at("氏名"), "港町アマチュア無線クラブ");
    EXPECT_EQ(rec.at("氏名フリガナ"), "ミナトマチアマチュアムセンクラブ");
}

TEST_F(Record, LayoutFollowsTheVersionText) {
    // A later version reads like 0009; an empty one like the old layout.
    Doc later = LoadFixture("d052_0009.xml");
    SetText(later, "m:構成管理情報/m:申請書属性情報/m:申請書様式バージョン", "0010");
    CommonRecord rec = XmlCommon(Root(later));
    EXPECT_EQ(rec.at("連絡先氏名"), "山並　花子");
    // The fee is read only under the new layout, so 1950 confirms "0010" took that branch.
    EXPECT_EQ(rec.fee, 1950u);

    Doc empty = LoadFixture("d052_0008.xml");
    SetText(empty, "m:構成管理情報/m:申請書属性情報/m:申請書様式バージョン", "");
    // With an empty version the old layout's licence fields are still found under 再免許情報 and no
    // error is raised.
    rec = XmlCommon(Root(empty));
    EXPECT_FALSE(rec.ERROR);
    EXPECT_EQ(rec.at("免許の番号"), "近ア第7890号");
    EXPECT_EQ(rec.at("連絡先氏名"), "");
    // has rather than at: the old layout leaves the receipt method key out entirely instead of
    // storing it empty.
    EXPECT_FALSE(rec.has("免許状受取方法"));
}

// The remark is optional at both levels and yields "" without throwing; the inner element goes
// first because Remove itself needs its path to exist, so the other order would throw in the test.
TEST_F(Record, RemarksMayBeAbsent) {
    Doc doc = LoadFixture("d052_0009.xml");
    Remove(doc, "p:申請書/p:備考/p:備考_入力欄");
    EXPECT_EQ(XmlCommon(Root(doc)).at("備考"), "");
    Remove(doc, "p:申請書/p:備考");
    EXPECT_EQ(XmlCommon(Root(doc)).at("備考"), "");
}

// option is the full path the reader asked for, not the removed one: removing 申請手数料 reports
// …/p:手数料額 and removing 申請書属性情報 reports its version child, the first element the reader needs
// below the cut.
TEST_F(Record, AnyOtherMissingElementIsError5NamingIt) {
    struct Case {
        const char* file;
        const char* remove;  // from the root
        const char* option;
    };
    // clang-format off
    const Case cases[] = {
        {"d055_individual.xml", "p:申請書/p:廃止情報/p:呼出符号", "p:申請書/p:廃止情報/p:呼出符号"},
        {"d051_individual.xml", "p:申請書/p:免許の年月日", "p:申請書/p:免許の年月日"},
        {"d051_individual.xml", "p:申請書/p:申請手数料", "p:申請書/p:申請手数料/p:手数料額"},
        {"d052_0009.xml", "p:申請書/p:申請者等情報/p:申請に関する連絡責任者/p:電子メールアドレス",
         "p:申請書/p:申請者等情報/p:申請に関する連絡責任者/p:電子メールアドレス"},
        {"d052_0009.xml", "p:申請書/p:免許の年月日/p:年号", "p:申請書/p:免許の年月日/p:年号"},
        {"d053_change.xml", "p:申請書/p:事項書_工事設計書情報/p:無線局の種別等",
         "p:申請書/p:事項書_工事設計書情報/p:無線局の種別等"},
        {"d052_0008.xml", "p:申請書/p:再免許情報/p:無線局事項書及び工事設計書の内容",
         "p:申請書/p:再免許情報/p:無線局事項書及び工事設計書の内容/p:欠格事由の有無"},
        {"d055_club.xml", "m:構成管理情報/m:申請書属性情報", "m:構成管理情報/m:申請書属性情報/m:申請書様式バージョン"},
    };
    // clang-format on
    for (const auto& c : cases) {
        Doc doc = LoadFixture(c.file);
        Remove(doc, c.remove);
        // ADD_FAILURE rather than FAIL, so one case that does not throw still lets the remaining
        // cases run.
        try {
            XmlCommon(Root(doc));
            ADD_FAILURE() << c.file << " without " << c.remove;
        } catch (const TessvikError& e) {
            EXPECT_EQ(e.no, ErrorNumber::FormDifferent);
            EXPECT_EQ(e.option, c.option);
        }
    }
    // The old layout has no disqualification flag of its own in a new-layout document.
    Doc doc = LoadFixture("d052_0009.xml");
    // Declaring "0008" makes the reader look for the flag under 再免許情報, which this new-layout
    // fixture does not have, so it throws.
    SetText(doc, "m:構成管理情報/m:申請書属性情報/m:申請書様式バージョン", "0008");
    EXPECT_THROW(XmlCommon(Root(doc)), TessvikError);
}

}  // namespace
