#pragma once
// The applicant of the one-page forms and the cover page as a common record built in code, every
// field filled with a distinct text so that a value printed under the wrong label shows.
#include <string>

#include "reader.h"

namespace applicant {

// An individual applicant without nationality.
inline CommonRecord Individual(const std::string& procedure, const std::string& name, const std::string& version) {
    CommonRecord rec;
    rec.fields = {
        {"手続き", procedure},
        {"手続き名", name},
        {"申請書バージョン", version},
        {"宛先", "関東総合通信局"},
        {"申請区分", "新規"},
        {"個人_社団の別", "個人"},
        {"社団名", ""},
        {"社団名フリガナ", ""},
        {"氏名", "電波　一郎"},
        {"氏名フリガナ", "デンパ　イチロウ"},
        {"郵便番号", "100-0013"},
        {"都道府県", "東京都"},
        {"市区町村", "千代田区"},
        {"町名", "霞が関1-2-3"},
        {"住所", "東京都千代田区霞が関1-2-3"},
        {"電話番号", "03-0000-1111"},
        {"国籍", ""},
        {"欠格事由の有無", "無"},
        {"免許の番号", "関第12345号"},
        {"呼出符号", "JA1XYZ"},
        {"備考", "常置場所を変更しない"},
        {"前納_有無", "有"},
        {"前納期間", "無線局の免許の有効期間まで前納します。"},
        {"連絡先氏名", "連絡　花子"},
        {"連絡先氏名フリガナ", "レンラク　ハナコ"},
        {"連絡先電話番号", "090-0000-2222"},
        {"電子メールアドレス", "hanako@example.jp"},
    };
    if (procedure == "D055")
        rec.fields["廃止年月日"] = "令和6年3月31日";
    else if (procedure != "D053")
        rec.fields["免許の年月日"] = "令和元年5月10日";
    if (procedure == "D053") rec.fields["備考"] = "";
    if (IsNewLayout(version)) {
        rec.fee = 1950;
        rec.fields["免許状受取方法"] = "返信用封筒別送";
    }
    if (version <= std::string("0008"))
        for (const char* key : {"連絡先氏名", "連絡先氏名フリガナ", "連絡先電話番号", "電子メールアドレス"})
            rec.fields[key] = "";
    return rec;
}

// The same applicant as a club with a nationality.
inline CommonRecord ClubWithNationality(CommonRecord rec) {
    rec.fields["個人_社団の別"] = "社団";
    rec.fields["社団名"] = "霞が関アマチュア無線クラブ";
    rec.fields["社団名フリガナ"] = "カスミガセキアマチュアムセンクラブ";
    rec.fields["国籍"] = "日本";
    return rec;
}

}  // namespace applicant
