// New-station (D051), change (D053) and any other procedure: the cover page, then the statement
// of matters on a page of its own, then the construction design sheets and attachments.
#include <string>

#include "fee_text.h"
#include "forms.h"
#include "procedures.h"
#include "rows.h"
#include "shared_sections.h"
#include "xmlpath.h"

using pelmora::Count;
using pelmora::Pdf;

namespace {

// The cover words its applicant section as the re-licence form does, but for an individual's name.
constexpr ApplicantSection kApplicant{
    .heading = "1. 申請者", .individualName = "氏名", .representative = "(代表者)氏名", .edges = Edges::Ruled};

// The antenna power declared for the fee, grouped like the fee ("1,500 W"). A figure that is not
// a plain whole number (a decimal point, a sign) is shown as the applicant typed it rather than
// as a number it never was.
std::string PowerFigure(const std::string& text) {
    unsigned long long watts = 0;
    if (!ParseWhole(text, watts)) return text + " W";
    return GroupThousands(watts) + " W";
}

// The cover: applicant, the sections that belong to the procedure, contact and fee.
void Cover(XmlNode root, Pdf& pFile, const CommonRecord& rec) {
    const std::string& id = rec.at("手続き");
    const bool newStation = id == procedure::kNewStation;
    const bool change = id == procedure::kChange;
    const bool newLayout = IsNewLayout(rec.at("申請書バージョン"));

    Count cnt;
    Rows rows(pFile, cnt);
    TitleRows(rows, rec, kNoRule);

    rows.blank();
    ApplicantRows(rows, rec, kApplicant);

    if (newStation) {
        rows.blank();
        rows.heading("2. 欠格事項");
        rows.next("欠格事由の有無", rec.at("欠格事由の有無"), kUpper | kLower);
        rows.frame();
    }
    if (change) {
        rows.blank();
        rows.heading("2. 無線局に関する事項");
        rows.next("呼出符号", rec.at("呼出符号"));
        rows.next("免許の番号", rec.at("免許の番号"));
        rows.next("備考", rec.at("備考"), kUpper | kLower);
        rows.frame();
    }
    if (newStation) {
        rows.blank();
        rows.heading("4. 電波利用料");
        rows.next("申出の有無", rec.at("前納_有無"));
        if (rec.at("前納_有無") != "無") rows.next("前納期間", rec.at("前納期間"), kUpper | kLower);
        rows.frame();
    }

    // The blank row is taken even when an old form has no contact section to follow it.
    rows.blank();
    if (newLayout) ContactRows(rows, rec, newStation ? "5. 連絡先" : "3. 連絡先", Edges::Ruled);

    if (newStation && newLayout) {
        rows.blank();
        rows.heading("申請手数料/免許状受け取り方法");
        rows.next("空中線電力", PowerFigure(TextAt(root, "p:申請書/p:申請手数料/p:手数料_空中線電力")));
        rows.next("申請手数料", FeeText(rec));
        rows.next("免許状受取方法", rec.at("免許状受取方法"), kUpper | kLower);
        rows.frame();
    }
}

}  // namespace

void KaikyokuHenkou(XmlNode root, Pdf& pFile, const CommonRecord& rec) {
    pFile.PrintHeader();
    Cover(root, pFile, rec);

    pFile.NewPage();
    Jikousho(root, pFile, rec);

    // The design sheets share one counter: each block is measured before it is drawn and breaks
    // to a new page rather than being split.
    pFile.NewPage();
    Count cnt(0);
    Sekkeisho1(root, pFile, rec, cnt);
    Sekkeisho2(root, pFile, rec, cnt);
    TenpuShorui(root, pFile, rec, cnt);

    pFile.Finalize();
}
