// The two one-page forms: re-licence (D052) and abolition (D055). Everything they print comes
// from the common record; the document itself is not consulted.
#include <string>

#include "fee_text.h"
#include "forms.h"
#include "rows.h"
#include "shared_sections.h"

using pelmora::Count;
using pelmora::Pdf;

namespace {

// How each form words and rules its applicant section.
constexpr ApplicantSection kSaimenApplicant{
    .heading = "1. 申請者", .individualName = "(代表者)氏名", .representative = "(代表者)氏名", .edges = Edges::Ruled};
constexpr ApplicantSection kHaikyokuApplicant{
    .heading = "1. 届出者", .individualName = "氏名", .representative = "代表者氏名", .edges = Edges::FrameOnly};

}  // namespace

void Saimen(XmlNode, Pdf& pFile, const CommonRecord& rec) {
    pFile.PrintHeader();
    Count cnt;
    Rows rows(pFile, cnt);
    TitleRows(rows, rec, kUpper | kLower);

    rows.blank();
    ApplicantRows(rows, rec, kSaimenApplicant);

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
    ContactRows(rows, rec, "5. 連絡先", Edges::Ruled);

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
    pFile.PrintHeader();
    Count cnt;
    Rows rows(pFile, cnt);
    // The abolition form leaves its frames' edges to the frames (Edges::FrameOnly).
    TitleRows(rows, rec, kNoRule);

    rows.blank();
    ApplicantRows(rows, rec, kHaikyokuApplicant);

    rows.blank();
    rows.heading("2. 廃止に係る事項");
    // The station being given up is named by its call sign, so the row stays even when empty.
    rows.next("呼出符号", rec.at("呼出符号"), FirstRowRules(Edges::FrameOnly));
    rows.next("免許の番号", rec.at("免許の番号"));
    rows.next("廃止年月日", rec.at("廃止年月日"));
    rows.next("備考", rec.at("備考"), LastRowRules(Edges::FrameOnly));
    rows.frame();

    rows.blank();
    ContactRows(rows, rec, "3. 連絡先", Edges::FrameOnly);

    pFile.Finalize();
}
