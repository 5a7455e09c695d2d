#pragma once
#include <string>

#include "reader.h"

// The fee as the electronic-payment receipt words it: "1,950 円　　電子納付". A fee that is no plain
// number is shown as the applicant's document wrote it.
inline std::string FeeText(const CommonRecord& rec) { return rec.FeeAmount() + " 円　　電子納付"; }
