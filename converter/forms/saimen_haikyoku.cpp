// The two one-page forms: re-licence (D052) and abolition (D055). Everything they print comes
// from the common record; the document itself is not consulted.
#include <string>

#include "errors.h"
#include "forms/fee_text.h"
#include "forms/forms.h"
#include "forms/rows.h"

namespace {

bool IsIndividual(const CommonRecord& rec) { return rec.at("個人_社団の別") == "個人"; }

}  // namespace

void Saimen(XmlNode, Pdf& pFile, const CommonRecord& rec) {
    // A record that failed to read must not turn into a half-empty form the user might file.
    if (rec.ERROR) return OutErrMsg(5);

    pFile.PrintHeader();
    Count cnt;
    Rows rows(pFile, cnt);
    rows.title(rec.at("手続き名"));
    rows.blank();
    rows.next("宛先", rec.at("宛先"), kUpper | kLower);
    rows.frame();

    rows.blank();
    rows.heading("1. 申請者");
    rows.next("個人_社団の別", rec.at("個人_社団の別"));
    rows.next("郵便番号", rec.at("郵便番号"));
    rows.next("住所", rec.at("住所"));
    rows.next("電話番号", rec.at("電話番号"));
    if (!rec.at("国籍").empty()) rows.next("国籍", rec.at("国籍"));
    if (IsIndividual(rec)) {
        rows.next("(代表者)氏名", rec.at("氏名"));
        rows.next("上記フリガナ", rec.at("氏名フリガナ"), kUpper | kLower);
    } else {
        rows.next("社団名", rec.at("社団名"));
        rows.next("上記フリガナ", rec.at("社団名フリガナ"));
        rows.next("(代表者)氏名", rec.at("氏名"));
        rows.next("上記フリガナ", rec.at("氏名フリガナ"), kUpper | kLower);
    }
    rows.frame();

    rows.blank();
    rows.heading("2. 欠格事項");
    rows.next("欠格事由の有無", rec.at("欠格事由の有無"), kUpper | kLower);
    rows.frame();

    rows.blank();
    rows.heading("3. 免許/再免許に関する事項");
    rows.next("免許の番号", rec.at("免許の番号"));
    if (!rec.at("呼出符号").empty()) rows.next("呼出符号", rec.at("呼出符号"));
    rows.next("免許の年月日", rec.at("免許の年月日"));
    rows.next("備考", rec.at("備考"), kUpper | kLower);
    rows.frame();

    rows.blank();
    rows.heading("4. 電波利用料");
    rows.next("前納_有無", rec.at("前納_有無"));
    rows.next("前納にかかる期間", rec.at("前納期間"), kUpper | kLower);
    rows.frame();

    rows.blank();
    rows.heading("5. 連絡先");
    rows.next("氏名", rec.at("連絡先氏名"));
    rows.next("上記フリガナ", rec.at("連絡先氏名フリガナ"));
    rows.next("電話番号", rec.at("連絡先電話番号"));
    rows.next("E-Mailアドレス", rec.at("電子メールアドレス"), kUpper | kLower);
    rows.frame();

    // Older forms had no fee declaration; the record holds none for them.
    if (IsNewLayout(rec.at("申請書バージョン"))) {
        rows.blank();
        rows.heading("申請手数料等");
        rows.next("申請手数料", FeeText(rec));
        rows.next("免許状受取方法", rec.at("免許状受取方法"), kUpper | kLower);
        rows.frame();
    }

    pFile.Finalize();
}

void Haikyoku(XmlNode, Pdf& pFile, const CommonRecord& rec) {
    if (rec.ERROR) return OutErrMsg(5);

    pFile.PrintHeader();
    Count cnt;
    Rows rows(pFile, cnt);
    rows.title(rec.at("手続き名"));
    rows.blank();
    // Where a frame's edge has no rule of its own, the frame's rectangle closes it.
    rows.next("宛先", rec.at("宛先"), kNoRule);
    rows.frame();

    rows.blank();
    rows.heading("1. 届出者");
    rows.next("個人_社団の別", rec.at("個人_社団の別"), kNoRule);
    rows.next("郵便番号", rec.at("郵便番号"));
    rows.next("住所", rec.at("住所"));
    rows.next("電話番号", rec.at("電話番号"));
    if (!rec.at("国籍").empty()) rows.next("国籍", rec.at("国籍"));
    if (IsIndividual(rec)) {
        rows.next("氏名", rec.at("氏名"));
        rows.next("上記フリガナ", rec.at("氏名フリガナ"), kUpper | kLower);
    } else {
        rows.next("社団名", rec.at("社団名"));
        rows.next("上記フリガナ", rec.at("社団名フリガナ"));
        rows.next("代表者氏名", rec.at("氏名"));
        rows.next("上記フリガナ", rec.at("氏名フリガナ"));
    }
    rows.frame();

    rows.blank();
    rows.heading("2. 廃止に係る事項");
    // The station being given up is named by its call sign, so the row stays even when empty.
    rows.next("呼出符号", rec.at("呼出符号"), kNoRule);
    rows.next("免許の番号", rec.at("免許の番号"));
    rows.next("廃止年月日", rec.at("廃止年月日"));
    rows.next("備考", rec.at("備考"));
    rows.frame();

    rows.blank();
    rows.heading("3. 連絡先");
    rows.next("氏名", rec.at("連絡先氏名"), kNoRule);
    rows.next("上記フリガナ", rec.at("連絡先氏名フリガナ"));
    rows.next("電話番号", rec.at("連絡先電話番号"));
    rows.next("E-Mailアドレス", rec.at("電子メールアドレス"));
    rows.frame();

    pFile.Finalize();
}
