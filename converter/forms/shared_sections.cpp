// The title, applicant and contact sections of the one-page forms and the cover.
#include "shared_sections.h"

// Each function writes its rows in a fixed order, reading every value from the common record with
// at(), and ends its section with frame(). Only ApplicantRows varies what it prints: it skips the
// nationality row when the record has none, and it chooses the individual's or the club's name
// rows by IsIndividual.
void TitleRows(Rows& rows, const CommonRecord& rec, unsigned addresseeRules) {
    rows.title(rec.at("手続き名"));
    rows.blank();
    rows.next("宛先", rec.at("宛先"), addresseeRules);
    rows.frame();
}

bool IsIndividual(const CommonRecord& rec) { return rec.at("個人_社団の別") == "個人"; }

void ApplicantRows(Rows& rows, const CommonRecord& rec, const ApplicantSection& section) {
    rows.heading(section.heading);
    // The section's edges set the rules of this first row, and, in the club branch, of the last
    // reading row below.
    rows.next("個人_社団の別", rec.at("個人_社団の別"), FirstRowRules(section.edges));
    rows.next("郵便番号", rec.at("郵便番号"));
    rows.next("住所", rec.at("住所"));
    rows.next("電話番号", rec.at("電話番号"));
    if (!rec.at("国籍").empty()) rows.next("国籍", rec.at("国籍"));
    if (IsIndividual(rec)) {
        rows.next(section.individualName, rec.at("氏名"));
        // Ruled below on every form, the abolition form included.
        rows.next("上記フリガナ", rec.at("氏名フリガナ"), kUpper | kLower);
    } else {
        rows.next("社団名", rec.at("社団名"));
        rows.next("上記フリガナ", rec.at("社団名フリガナ"));
        rows.next(section.representative, rec.at("氏名"));
        rows.next("上記フリガナ", rec.at("氏名フリガナ"), LastRowRules(section.edges));
    }
    rows.frame();
}

void ContactRows(Rows& rows, const CommonRecord& rec, std::string_view heading, Edges edges) {
    rows.heading(heading);
    rows.next("氏名", rec.at("連絡先氏名"), FirstRowRules(edges));
    rows.next("上記フリガナ", rec.at("連絡先氏名フリガナ"));
    rows.next("電話番号", rec.at("連絡先電話番号"));
    // The e-mail row ends the section, so it takes the last-row rules of the edges.
    rows.next("E-Mailアドレス", rec.at("電子メールアドレス"), LastRowRules(edges));
    rows.frame();
}
