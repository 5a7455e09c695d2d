/*
 * Holds a default change-application statement as plain fields that a test overwrites one at a
 * time, then renders it with str(). Frequency, Completion and Person compose the repeated pieces,
 * and applicant() picks the applicant block from club. str() joins the sections in a fixed order
 * and pairs each entry of changes with the flag name at the same index.
 */
#pragma once
// The statement element of a change application, in parts a test can replace one at a time.
#include <array>
#include <string>
#include <vector>

#include "form_doc.h"

namespace formdoc {

struct Emission {
    std::string type, width;
};

// One 電波の型式等情報 is written per Emission, in the order given, all ahead of 空中線電力; an empty list
// writes none. The default frequency, for example, holds the single type F3E with an empty width.
inline std::string Frequency(const std::string& band, const std::string& symbol, const std::vector<Emission>& types,
                             const std::string& power) {
    std::string list;
    for (const auto& t : types) list += E("電波の型式等情報", T("電波の型式", t.type), T("占有周波数帯幅", t.width));
    return E("周波数情報", T("周波数帯", band), T("記号", symbol), list, T("空中線電力", power));
}

// Only the 区分 code varies; the date and the month and day counts are always the same literals.
inline std::string Completion(const std::string& code) {
    return E("工事落成の予定期日", T("工事落成の予定期日_区分", code),
             E("日付指定", T("年号", "5"), T("年", "7"), T("月", "4"), T("日", "1")), T("月目", "2"), T("日目", "30"));
}

// reading switches both child tags to their フリガナ names, while the group tag is passed through
// unchanged.
inline std::string Person(const char* group, const char* family, const char* given, bool reading) {
    std::string f = reading ? "姓フリガナ" : "姓", g = reading ? "名フリガナ" : "名";
    return E(group, T(f, family), T(g, given));
}

struct StatementXml {
    std::string completion = Completion("1");
    bool club = false;
    std::string postal = "1000013";
    std::string nationality;
    std::string operatorUpper = "1AA", operatorLower = "12345", foreignCertificate = "外国政府証明書";
    std::vector<std::string> frequencies{Frequency("144", "", {{"F3E", ""}}, "20")};
    // p:変更項目, in the order of the change items.
    std::array<std::string, 7> changes{"0", "0", "0", "0", "0", "0", "0"};
    std::string holds = "1", past, old, remark = "常置場所で運用します", remarkLicenceArea = "関";

    // club selects both the 社団_個人の別 value and which name block follows; 国籍 is written even when
    // nationality is empty.
    std::string applicant() const {
        std::string kind = club ? T("社団_個人の別", "1") : T("社団_個人の別", "3");
        std::string names =
            club ? T("社団_クラブ_名", "霞が関無線クラブ") + T("社団_クラブ_名フリガナ", "カスミガセキムセンクラブ") +
                       Person("代表者名_姓名", "代表", "花子", false) +
                       Person("代表者名フリガナ_姓名", "ダイヒョウ", "ハナコ", true)
                 : Person("氏名_姓名", "電波", "一郎", false) + Person("氏名フリガナ_姓名", "デンパ", "イチロウ", true);
        return E("申請_届出_者名等", kind, T("郵便番号", postal),
                 E("住所", E("都道府県_市区町村", T("都道府県", "13000"), T("市区町村", "13101")),
                   T("町_丁目", "霞が関1-2-3")),
                 T("電話番号", "03-0000-1111"), T("国籍", nationality), names);
    }
    std::string str() const {
        static const char* kFlags[] = {"c.呼出符号",
                                       "c.申請_届出_者名等",
                                       "c.無線従事者免許証の番号",
                                       "c.無線設備の設置場所又は常置場所",
                                       "c.移動範囲",
                                       "c.電波の型式並びに希望する周波数及び空中線電力",
                                       "c.工事設計書"};
        std::string flags;
        // Each flag holds its own "0" or other value from changes, in the order of kFlags.
        for (size_t i = 0; i < changes.size(); ++i) flags += T(kFlags[i], changes[i]);
        return E("無線局の種別等", Licence("関", "ア", "123456"), T("呼出符号", "JA1ZZZ"), completion) + applicant() +
               E("目的等", E("無線従事者免許証の番号", E("番号", T("上位1", operatorUpper), T("下位1", operatorLower)),
                             T("c.施行規則第34条の8に規定する_外国政府の証明書", foreignCertificate))) +
               E("設置場所等",
                 E("無線設備の設置場所又は常置場所",
                   E("住所", E("都道府県_市区町村", T("都道府県", "13000"), T("市区町村", "13104")),
                     T("設置場所_町_丁目", "西新宿2-8-1"))),
                 T("移動範囲", "1")) +
               E("周波数", Cat(frequencies)) + E("変更項目", flags) +
               E("備考",
                 E("備考_呼出符号", T("c.現にアマチュア局を開設しているときは_その呼出符号", holds),
                   T("c.過去にアマチュア局を開設していた場合であって_"
                     "そのアマチュア局の廃止又は免許の有効期間満了の日から6ヶ月"
                     "を経過していないときは_そのアマチュア局に指定されていた呼出符号",
                     past),
                   T("c.旧呼出符号希望", old)),
                 T("呼出符号", "JH1AAA"), E("その他_備考", Licence(remarkLicenceArea, "ア", "654321")),
                 T("備考_入力欄", remark));
    }
};

}  // namespace formdoc
