#pragma once
// The sections the re-licence, abolition and cover forms share: the title with the addressee, the
// applicant and the contact, printed from the common record with each form's own heading, name
// labels and rules.
#include <string_view>

#include "reader.h"
#include "rows.h"

// Row 0: the procedure's name centred on the page; then, after an empty row, the addressee in a
// frame of its own, ruled as the form rules it.
void TitleRows(Rows& rows, const CommonRecord& rec, unsigned addresseeRules);

// An applicant counts as an individual when the record says "個人"; anything else is a club.
bool IsIndividual(const CommonRecord& rec);

// How a form words and rules its applicant section.
struct ApplicantSection {
    std::string_view heading;         // "1. 申請者", "1. 届出者"
    std::string_view individualName;  // the label of an individual's name row
    std::string_view representative;  // the label of a club representative's name row
    Edges edges;
};

// The heading on the next row, then kind, postal code, address, telephone, the nationality when
// there is one, the name rows of an individual or a club, and the frame.
void ApplicantRows(Rows& rows, const CommonRecord& rec, const ApplicantSection& section);

// The heading on the next row, then the contact's name, its reading, telephone and e-mail, and
// the frame.
void ContactRows(Rows& rows, const CommonRecord& rec, std::string_view heading, Edges edges);
