#pragma once
// Reads a drawn form page back as row-addressed texts, rules and frames, and builds the same from
// the rows the page should hold, so a test compares a whole page with its row table. Two ways to
// write the rows: `Expect`, row by row like the statement and design sheets draw them, and
// `Expected`, a table of labelled rows whose values come from the record (the one-page forms and
// the cover page).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "pdf_content.h"
#include "reader.h"
#include "rows.h"

namespace pagerows {

inline int Round(double v) { return static_cast<int>(std::lround(v)); }
inline int Top(int row) { return 18 * (row - 1) + 72; }

// A text keyed by row and column start. The columns of the layouts are their x; a text that ends
// at the right rule is "R", one centred on the page (a title) "C".
inline std::string TextKey(int row, const std::string& column, const std::string& text) {
    return "row " + std::to_string(row) + " @" + column + " " + text;
}
inline std::string Rule(int y) { return "H 53-542 at " + std::to_string(y); }
inline std::string Vertical(int x, int y1, int y2) {
    return "V " + std::to_string(x) + " " + std::to_string(y1) + "-" + std::to_string(y2);
}
// A frame of the full body width; any other rectangle is written with its x and width.
inline std::string Rect(int y, int h) { return "R top " + std::to_string(y) + " h " + std::to_string(h); }

struct Content {
    std::vector<std::string> texts, lines, rects;
    std::vector<std::string> red;  // texts not drawn in black; another colour than red is marked
    void sort() {
        for (auto* v : {&texts, &lines, &rects, &red}) std::sort(v->begin(), v->end());
    }
};

inline std::string Column(const DrawnText& t) {
    static const int kColumns[] = {56, 126, 196, 266, 326, 446, 476};
    int x = Round(t.x);
    if (std::find(std::begin(kColumns), std::end(kColumns), x) != std::end(kColumns)) return std::to_string(x);
    double width = pelmora::Pdf::GetTextWidth(t.text);
    if (std::fabs(t.x + width - 542) < 0.5) return "R";
    if (std::fabs(t.x + width / 2 - 297) < 0.5) return "C";
    return std::to_string(x);
}

// What a page draws between the header and the footer.
inline Content Actual(const DrawnPage& page) {
    Content c;
    for (const DrawnText& t : page.texts) {
        if (t.text.empty() || t.y < 50 || t.y > 800) continue;
        std::string key = TextKey(t.row(), Column(t), t.text);
        c.texts.push_back(key);
        if (!(t.fill == pelmora::kBlack))
            c.red.push_back(t.fill == pelmora::kRed ? key : key + " (neither black nor red)");
    }
    for (const DrawnLine& l : page.lines) {
        EXPECT_EQ(l.stroke, pelmora::kBlack) << "rules are black";
        if (std::fabs(l.y1 - l.y2) < 0.01)
            c.lines.push_back("H " + std::to_string(Round(std::min(l.x1, l.x2))) + "-" +
                              std::to_string(Round(std::max(l.x1, l.x2))) + " at " + std::to_string(Round(l.y1)));
        else
            c.lines.push_back(Vertical(Round(l.x1), Round(std::min(l.y1, l.y2)), Round(std::max(l.y1, l.y2))));
    }
    for (const DrawnRect& r : page.rects) {
        if (Round(r.x) == 53 && Round(r.w) == 489)
            c.rects.push_back(Rect(Round(r.y), Round(r.h)));
        else
            c.rects.push_back("R x " + std::to_string(Round(r.x)) + " top " + std::to_string(Round(r.y)) + " w " +
                              std::to_string(Round(r.w)) + " h " + std::to_string(Round(r.h)));
    }
    c.sort();
    return c;
}

// The texts of rows first to last, in the order of Content.
inline std::vector<std::string> TextsOfRows(const Content& c, int first, int last) {
    std::vector<std::string> out;
    for (const std::string& t : c.texts) {
        int row = std::stoi(t.substr(4));
        if (row >= first && row <= last) out.push_back(t);
    }
    return out;
}

// The expected page, written row by row like the form.
class Expect {
public:
    // Two-column row: label and value.
    Expect& row(int r, const std::string& label, const std::string& value = "", unsigned rules = kNoRule) {
        return row4(r, label, value, "", "", rules);
    }
    // Four-column row.
    Expect& row4(int r, const std::string& a, const std::string& b, const std::string& c, const std::string& d,
                 unsigned rules = kNoRule) {
        const char* columns[] = {"56", "196", "266", "476"};
        const std::string* texts[] = {&a, &b, &c, &d};
        for (int i = 0; i < 4; ++i)
            if (!texts[i]->empty()) c_.texts.push_back(TextKey(r, columns[i], *texts[i]));
        return rules_(r, rules);
    }
    // The same row drawn in red: its texts red, its rules black.
    Expect& red(int r, const std::string& label, const std::string& value = "", unsigned rules = kUpper) {
        row(r, label, value, rules);
        c_.red.push_back(TextKey(r, "56", label));
        if (!value.empty()) c_.red.push_back(TextKey(r, "196", value));
        return *this;
    }
    // A right-aligned note ending at the right rule.
    Expect& right(int r, const std::string& text) {
        if (!text.empty()) c_.texts.push_back(TextKey(r, "R", text));
        return *this;
    }
    // A text centred on the page, such as a form's title.
    Expect& centred(int r, const std::string& text) {
        c_.texts.push_back(TextKey(r, "C", text));
        return *this;
    }
    // The unit header row with its one-row box; the change kind is red.
    Expect& unitHeader(int r, const std::string& unitNo, const std::string& kind, const std::string& cert) {
        for (auto [x, t] : {std::pair<const char*, std::string>{"56", "装置の区別"},
                            {"126", unitNo},
                            {"196", "変更の種別"},
                            {"266", kind},
                            {"326", "技術基準適合証明書番号"},
                            {"446", cert}})
            if (!t.empty()) c_.texts.push_back(TextKey(r, x, t));
        if (!kind.empty()) c_.red.push_back(TextKey(r, "266", kind));
        for (int x : {123, 193, 263, 323, 443}) c_.lines.push_back(Vertical(x, Top(r), Top(r) + 18));
        c_.rects.push_back(Rect(Top(r), 18));
        return *this;
    }
    // The two-column section frame around rows first to last.
    Expect& frame(int first, int last) {
        c_.lines.push_back(Vertical(193, Top(first), Top(last + 1)));
        c_.rects.push_back(Rect(Top(first), 18 * (last - first + 1)));
        return *this;
    }
    Expect& rules(int r, unsigned rules) { return rules_(r, rules); }

    Content content() const {
        Content c = c_;
        c.sort();
        return c;
    }

private:
    Expect& rules_(int r, unsigned rules) {
        if (rules & kUpper) c_.lines.push_back(Rule(Top(r)));
        if (rules & kLower) c_.lines.push_back(Rule(Top(r + 1)));
        return *this;
    }
    Content c_;
};

inline void ExpectPage(const DrawnPage& page, const Expect& expect) {
    Content actual = Actual(page), want = expect.content();
    EXPECT_EQ(actual.texts, want.texts);
    EXPECT_EQ(actual.red, want.red);
    EXPECT_EQ(actual.lines, want.lines);
    EXPECT_EQ(actual.rects, want.rects);
}

// One labelled row of a table. `value` names a record key; when the record has no such key it is
// the expected text itself (the fee and power rows). A heading has no value and no rules.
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

// The table cut after the given row: a later form version drops trailing sections.
inline Expected Upto(const Expected& e, int lastRow) {
    Expected out;
    for (const Row& r : e.rows)
        if (r.row <= lastRow) out.rows.push_back(r);
    for (const Frame& f : e.frames)
        if (f.last <= lastRow) out.frames.push_back(f);
    return out;
}

// Checks the whole body of a page, all in black, against the table; the title is centred on row 0.
inline void ExpectPage(const DrawnPage& page, const CommonRecord& rec, const std::string& title, const Expected& e) {
    Expect expect;
    expect.centred(0, title);
    for (const Row& r : e.rows) {
        // A value that names a field of the record stands for its text; any other is the text.
        const auto field = r.value ? rec.fields.find(r.value) : rec.fields.end();
        expect.row(r.row, r.label, !r.value ? "" : field != rec.fields.end() ? field->second : r.value, r.rules);
    }
    for (const Frame& f : e.frames) expect.frame(f.first, f.last);
    ExpectPage(page, expect);
}

// Draws on a fresh page writer (header first, as the form builders expect) and reads the pages back.
inline std::vector<DrawnPage> Draw(const std::function<void(pelmora::Pdf&)>& draw) {
    pelmora::Pdf pdf("/dev/null");
    pdf.PrintHeader();
    draw(pdf);
    return ReadPdfContent(pdf.FinalizeToMemory());
}

// The labels (column 56) of the page in row order, for tests about which rows are present.
inline std::vector<std::string> Labels(const DrawnPage& page) {
    std::vector<const DrawnText*> found;
    for (const DrawnText& t : page.texts)
        if (!t.text.empty() && Round(t.x) == 56 && t.y > 50 && t.y < 800) found.push_back(&t);
    std::stable_sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->y < b->y; });
    std::vector<std::string> out;
    for (auto* t : found) out.push_back(t->text);
    return out;
}

}  // namespace pagerows
