// The statement of matters: items 1 to 15 of the station in one framed table on one page. For a
// change application the first row of every changed item is red, and item 14 lists the changes.
#include <string>
#include <vector>

#include "forms.h"
#include "jichitai.h"
#include "jikousho_parts.h"
#include "procedures.h"
#include "rows.h"
#include "settings.h"
#include "statement.h"
#include "utf8.h"
#include "xmlpath.h"

using pelmora::Count;
using pelmora::Pdf;

namespace {

// The items the applicant marked as changed. The labels are the ones the change form uses, which
// differ from the row labels of this page.
struct ChangeFlags {
    bool isChange10 = false, isChange03 = false, isChange07 = false, isChange11 = false;
    bool isChange12 = false, isChange13 = false, isChange16 = false;
    std::vector<std::string> changeItem;
};

ChangeFlags ReadChangeFlags(XmlNode statement) {
    ChangeFlags f;
    XmlNode items = Need(statement, "p:変更項目");
    auto flag = [&](bool& set, const char* path, const char* label) {
        set = TextAt(items, path) == "1";
        if (set) f.changeItem.push_back(label);
    };
    flag(f.isChange10, "p:c.呼出符号", "3. 呼出符号");
    flag(f.isChange03, "p:c.申請_届出_者名等", "5. 申請者名等");
    flag(f.isChange07, "p:c.無線従事者免許証の番号", "8. 無線従事者免許証の番号");
    flag(f.isChange11, "p:c.無線設備の設置場所又は常置場所", "11. 設置/常置場所");
    flag(f.isChange12, "p:c.移動範囲", "12. 常置場所");
    flag(f.isChange13, "p:c.電波の型式並びに希望する周波数及び空中線電力", "13. 電波の型式/周波数/空中線電力");
    flag(f.isChange16, "p:c.工事設計書", "16. 工事設計書");
    return f;
}

// Prefecture, city and street run together, as on a postal address.
std::string Place(XmlNode base, const char* streetPath) {
    return GetJichitai(TextAt(base, "p:都道府県_市区町村/p:都道府県")) +
           GetJichitai(TextAt(base, "p:都道府県_市区町村/p:市区町村")) + TextAt(base, streetPath);
}

// Every character after the third stays, so an odd code is shown as filed rather than trimmed.
std::string PostalText(const std::string& code) {
    size_t cut = 0;
    for (int chars = 0; cut < code.size() && chars < 3; ++chars) cut += utf8::CharacterAt(code, cut).length;
    return "郵便番号 " + code.substr(0, cut) + "-" + code.substr(cut);
}

// Empty when the applicant gave no completion date at all: the row is then left out.
std::string CompletionText(XmlNode station) {
    XmlNode due = Need(station, "p:工事落成の予定期日");
    std::string code = TextAt(due, "p:工事落成の予定期日_区分");
    std::string text;
    if (code == "1")
        text.append("日付指定  ").append(XmlDate(Need(due, "p:日付指定")));
    else if (code == "2")
        text.append("予備免許の日から  ").append(TextAt(due, "p:月目")).append(" 月目の日");
    else if (code == "3")
        text.append("予備免許の日から  ").append(TextAt(due, "p:日目")).append(" 日目の日");
    else
        text = code;
    return text;
}

// A foreign operator has no Japanese licence number; newer forms take the foreign government's
// certificate in its place.
std::string OperatorLicenceText(XmlNode statement, const std::string& version) {
    XmlNode licence = Need(statement, "p:目的等/p:無線従事者免許証の番号");
    std::string upper = TextAt(licence, "p:番号/p:上位1");
    if (!upper.empty()) {
        std::string lower = TextAt(licence, "p:番号/p:下位1");
        return lower.empty() ? upper : upper + "-" + lower;
    }
    if (IsNewLayout(version)) return TextAt(licence, "p:c.施行規則第34条の8に規定する_外国政府の証明書");
    return "";
}

void ApplicantItemRows(XmlNode applicant, Rows& rows, bool red) {
    rows.nextRed("3. 社団/個人の別", ConfigGet("RADIO", TextAt(applicant, "p:社団_個人の別")), kUpper, red);
    rows.nextRed("4. 住所", PostalText(TextAt(applicant, "p:郵便番号")), kUpper, red);
    rows.next("", Place(Need(applicant, "p:住所"), "p:町_丁目"), kNoRule);
    rows.next("", "電話番号 " + TextAt(applicant, "p:電話番号"), kNoRule);
    std::string nationality = TextAt(applicant, "p:国籍");
    if (!nationality.empty()) rows.next("", "国籍 " + GetJichitai(nationality), kLower);

    auto fullName = [&](const char* path, const char* family, const char* given) {
        XmlNode name = Need(applicant, path);
        return TextAt(name, family) + TextAt(name, given);
    };
    if (TextAt(applicant, "p:社団_個人の別") == "3") {
        rows.nextRed("5. 氏名", fullName("p:氏名_姓名", "p:姓", "p:名"), kUpper, red);
        rows.next("", fullName("p:氏名フリガナ_姓名", "p:姓フリガナ", "p:名フリガナ"), kNoRule);
    } else {
        rows.nextRed("5. 社団名", TextAt(applicant, "p:社団_クラブ_名"), kUpper, red);
        rows.next("", TextAt(applicant, "p:社団_クラブ_名フリガナ"), kNoRule);
        rows.next("  代表者", fullName("p:代表者名_姓名", "p:姓", "p:名"), kNoRule);
        rows.next("", fullName("p:代表者名フリガナ_姓名", "p:姓フリガナ", "p:名フリガナ"), kNoRule);
    }
}

}  // namespace

void Jikousho(XmlNode root, Pdf& pFile, const CommonRecord& rec) {
    XmlNode statement = Need(root, kStatementPath);
    const std::string& id = rec.at("手続き");
    // A new station has no licence, call sign or completion date yet.
    const bool newStation = id == procedure::kNewStation;
    XmlNode station = newStation ? nullptr : Need(statement, "p:無線局の種別等");
    const bool change = id == procedure::kChange;
    const ChangeFlags f = change ? ReadChangeFlags(statement) : ChangeFlags{};

    Count cnt;
    Rows rows(pFile, cnt);
    rows.same("事項書");
    if (!newStation) rows.next("1. 免許の番号", XmlMenkyo(Need(station, "p:免許の番号")));
    rows.next("2. 申請(届出)の区分", rec.at("申請区分"));
    ApplicantItemRows(Need(statement, "p:申請_届出_者名等"), rows, f.isChange03);
    if (!newStation) {
        std::string completion = CompletionText(station);
        if (!completion.empty()) rows.next("6. 工事落成の予定日", completion);
    }
    rows.nextRed("7. 無線従事者免許証の番号", OperatorLicenceText(statement, rec.at("申請書バージョン")), kUpper,
                 f.isChange07);
    if (!newStation) rows.nextRed("10. 呼出符号", TextAt(station, "p:呼出符号"), kUpper, f.isChange10);
    XmlNode site = Need(statement, "p:設置場所等");
    rows.nextRed("11. 設置/常置場所",
                 Place(Need(site, "p:無線設備の設置場所又は常置場所/p:住所"), "p:設置場所_町_丁目"), kUpper,
                 f.isChange11);
    rows.nextRed("12. 移動範囲", ConfigGet("IDO", TextAt(site, "p:移動範囲")), kUpper, f.isChange12);
    rows.nextRed("13. 電波型式/周波数/空中線電力", "", kUpper, f.isChange13);
    JikoushoFrequencyRows(statement, rows);
    if (change) rows.next("14. 変更する項目", Join(f.changeItem, ", "), kUpper | kLower);
    JikoushoRemarkRows(statement, rows);

    rows.closingRule();
    rows.frame();
}
