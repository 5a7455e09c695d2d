#pragma once
// Walks a form down the page row by row, so a builder reads like the row table it draws: the
// counter moves and the section-frame bookkeeping live here, the page writer's primitives below.
#include <string_view>

#include "pdf.h"

enum Rule : unsigned { kNoRule = 0, kUpper = 1, kLower = 2 };

// How a form rules the edges of its section frames. `Ruled`: the first row carries its upper rule
// and the last row its lower one, on the frame's edges. `FrameOnly`: the frame's rectangle alone
// draws those edges (the abolition form). The rows between carry their upper rules either way.
enum class Edges { Ruled, FrameOnly };
inline unsigned FirstRowRules(Edges edges) { return edges == Edges::Ruled ? kUpper : kNoRule; }
inline unsigned LastRowRules(Edges edges) { return edges == Edges::Ruled ? kUpper | kLower : kUpper; }

class Rows {
public:
    // With printing false nothing is drawn, but the counter moves exactly as when printing: a dry
    // run that measures a block before it is placed.
    Rows(pelmora::Pdf& pdf, pelmora::Count& cnt, bool printing = true) : pdf_(pdf), cnt_(cnt), printing_(printing) {}

    // Row 0 (same): the title centred on the page.
    void title(std::string_view text) { pdf_.PrintText0(cnt_.Get(), text, printing_); }
    // A labelled row on the current row (same), at the label position, outside any frame.
    void same(std::string_view label, std::string_view value = "", unsigned rules = kNoRule) {
        draw(cnt_.Get(), label, value, rules, pelmora::kBlack);
    }
    // Advances without drawing, leaving an empty row.
    void blank() { cnt_.Inc(); }
    // A section heading on the next row: label only, no rules, outside the section's frame.
    void heading(std::string_view label) { draw(cnt_.Inc(), label, "", kNoRule, pelmora::kBlack); }
    // The same in the four-column layout.
    void heading3(std::string_view label) { pdf_.PrintText3(cnt_.Inc(), label, "", "", "", false, false, printing_); }
    // A labelled row on the next row; the first one after a frame opens the next frame.
    void next(std::string_view label, std::string_view value, unsigned rules = kUpper) {
        draw(nextInFrame(), label, value, rules, pelmora::kBlack);
    }
    // A labelled row drawn in red when `red` (label and value; its rules and later rows stay black).
    void nextRed(std::string_view label, std::string_view value, unsigned rules, bool red) {
        draw(nextInFrame(), label, value, rules, red ? pelmora::kRed : pelmora::kBlack);
    }
    // Four-column row on the next row, inside the current frame.
    void next3(std::string_view t1, std::string_view t2, std::string_view t3, std::string_view t4,
               unsigned rules = kNoRule) {
        pdf_.PrintText3(nextInFrame(), t1, t2, t3, t4, rules & kUpper, rules & kLower, printing_);
    }
    // The section frame from the first row since the last frame to the current row.
    void frame() {
        if (frameStart_ >= 0 && printing_) pdf_.DrowVerticalLine1(frameStart_, cnt_.Get() - frameStart_ + 1);
        frameStart_ = -1;
    }
    // A note on the current row (same), ending at the right rule: text, then `detail` in
    // parentheses when there is one.
    void note(std::string_view text, std::string_view detail) { pdf_.PrintText4(cnt_.Get(), text, detail, printing_); }
    // The unit header row of the design sheets on the next row, in its own box: unit number,
    // change kind (red) and certification number. The unit's frame opens on it. Returns the row.
    int unitHeader(std::string_view unitNo, std::string_view changeKind, std::string_view certificate) {
        const int row = cnt_.Inc();
        pdf_.PrintText2(row, unitNo, changeKind, certificate, false, false, printing_);
        if (printing_) pdf_.DrowVerticalLine2(row);
        frameStart_ = row;
        return row;
    }
    // The lower rule under the current row, closing a table whose last row has none.
    void closingRule() {
        if (printing_) pdf_.DrowHorizontalLine(cnt_.Get(), false, true);
    }
    int current() const { return cnt_.Get(); }

private:
    // Advances to the next row, which opens a frame when none is open.
    int nextInFrame() {
        const int row = cnt_.Inc();
        if (frameStart_ < 0) frameStart_ = row;
        return row;
    }
    void draw(int row, std::string_view label, std::string_view value, unsigned rules, pelmora::Color color) {
        pdf_.PrintText1(row, label, value, rules & kUpper, rules & kLower, printing_, color);
    }

    pelmora::Pdf& pdf_;
    pelmora::Count& cnt_;
    bool printing_ = true;
    int frameStart_ = -1;
};
