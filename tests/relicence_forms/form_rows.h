#pragma once
// Compares a drawn form page with a table of expected rows: every label and value on its row and
// column, the horizontal rules the rows ask for, and the section frames (rectangle plus the rule
// between label and value). Shared by the one-page forms and the cover page tests.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "forms/rows.h"
#include "pdf_content.h"
#include "reader.h"

namespace formrows {

// One labelled row. `value` names a record key; when the record has no such key it is the
// expected text itself (the fee and power rows). A heading has no value and no rules.
struct Row {
    int row;
    const char* label;
    const char* value = nullptr;
    unsigned rules = kNoRule;
};
struct Frame {
    int first, last;
};
struct Expected {
    std::vector<Row> rows;
    std::vector<Frame> frames;
};

// The expectation cut after the given row: a later form version drops trailing sections.
inline Expected Upto(const Expected& e, int lastRow) {
    Expected out;
    for (const Row& r : e.rows)
        if (r.row <= lastRow) out.rows.push_back(r);
    for (const Frame& f : e.frames)
        if (f.last <= lastRow) out.frames.push_back(f);
    return out;
}

inline std::string Key(int row, char column, const std::string& text) {
    return "row " + std::to_string(row) + " " + column + " " + text;
}
inline int Round(double v) { return static_cast<int>(std::lround(v)); }
inline bool Near(double a, double b) { return std::fabs(a - b) < 0.01; }

// Texts within the page body (title row to the last row a form may use), header and footer left out.
inline std::vector<std::string> ActualTexts(const DrawnPage& page) {
    std::vector<std::string> out;
    for (const DrawnText& t : page.texts) {
        if (t.text.empty() || t.y < 54 || t.y > 792) continue;
        char column = Near(t.x, 56) ? 'L' : Near(t.x, 196) ? 'V' : 'C';
        out.push_back(Key(t.row(), column, t.text));
    }
    std::sort(out.begin(), out.end());
    return out;
}

inline std::vector<std::string> ActualLines(const DrawnPage& page) {
    std::vector<std::string> out;
    for (const DrawnLine& l : page.lines) {
        if (l.y1 < 54 || l.y1 > 792) continue;
        if (Near(l.y1, l.y2))
            out.push_back("H " + std::to_string(Round(std::min(l.x1, l.x2))) + "-" +
                          std::to_string(Round(std::max(l.x1, l.x2))) + " at " + std::to_string(Round(l.y1)));
        else
            out.push_back("V " + std::to_string(Round(l.x1)) + " from " + std::to_string(Round(std::min(l.y1, l.y2))) +
                          " to " + std::to_string(Round(std::max(l.y1, l.y2))));
    }
    std::sort(out.begin(), out.end());
    return out;
}

inline std::vector<std::string> ActualRects(const DrawnPage& page) {
    std::vector<std::string> out;
    for (const DrawnRect& r : page.rects)
        out.push_back("R x " + std::to_string(Round(r.x)) + " top " + std::to_string(Round(r.y)) + " w " +
                      std::to_string(Round(r.w)) + " h " + std::to_string(Round(r.h)));
    std::sort(out.begin(), out.end());
    return out;
}

inline int Top(int row) { return 18 * (row - 1) + 72; }

// Checks the whole body of the page against the table; the title is the centred text of row 0.
inline void ExpectPage(const DrawnPage& page, const CommonRecord& rec, const std::string& title, const Expected& e) {
    std::vector<std::string> texts{Key(0, 'C', title)}, lines, rects;
    for (const Row& r : e.rows) {
        texts.push_back(Key(r.row, 'L', r.label));
        std::string value = !r.value ? "" : rec.has(r.value) ? rec.at(r.value) : r.value;
        if (!value.empty()) texts.push_back(Key(r.row, 'V', value));
        if (r.rules & kUpper) lines.push_back("H 53-542 at " + std::to_string(Top(r.row)));
        if (r.rules & kLower) lines.push_back("H 53-542 at " + std::to_string(Top(r.row + 1)));
    }
    for (const Frame& f : e.frames) {
        lines.push_back("V 193 from " + std::to_string(Top(f.first)) + " to " + std::to_string(Top(f.last + 1)));
        rects.push_back("R x 53 top " + std::to_string(Top(f.first)) + " w 489 h " +
                        std::to_string(18 * (f.last - f.first + 1)));
    }
    std::sort(texts.begin(), texts.end());
    std::sort(lines.begin(), lines.end());
    std::sort(rects.begin(), rects.end());
    EXPECT_EQ(ActualTexts(page), texts);
    EXPECT_EQ(ActualLines(page), lines);
    EXPECT_EQ(ActualRects(page), rects);
    for (const DrawnText& t : page.texts) EXPECT_EQ(t.fill, kBlack) << t.text;
    for (const DrawnLine& l : page.lines) EXPECT_EQ(l.stroke, kBlack);
}

// A private folder for one test's output, removed afterwards.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tessvik-forms-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// An individual applicant without nationality, every field filled with a distinct text so that a
// value printed under the wrong label shows.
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
    if (procedure == "D055") rec.fields["廃止年月日"] = "令和6年3月31日";
    else if (procedure != "D053") rec.fields["免許の年月日"] = "令和元年5月10日";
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

}  // namespace formrows
