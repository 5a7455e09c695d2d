#pragma once
// Walks a form down the page row by row, so a builder reads like the row table it draws: the
// counter moves and the section-frame bookkeeping live here, the page writer's primitives below.
#include <string_view>

#include "pelmora/pdf.h"

enum Rule : unsigned { kNoRule = 0, kUpper = 1, kLower = 2 };

class Rows {
public:
    Rows(Pdf& pdf, Count& cnt) : pdf_(pdf), cnt_(cnt) {}

    // Row 0 (same): the title centred on the page.
    void title(std::string_view text) { pdf_.PrintText0(cnt_.Get(), 0, text); }
    // Advances without drawing, leaving an empty row.
    void blank() { cnt_.Inc(); }
    // A section heading on the next row: label only, no rules, outside the section's frame.
    void heading(std::string_view label) { pdf_.PrintText1(cnt_.Inc(), label, "", false, false); }
    // A labelled row on the next row; the first one after a frame opens the next frame.
    void next(std::string_view label, std::string_view value, unsigned rules = kUpper) {
        int row = cnt_.Inc();
        if (frameStart_ < 0) frameStart_ = row;
        pdf_.PrintText1(row, label, value, rules & kUpper, rules & kLower);
    }
    // A labelled row drawn in red (label and value; its rules and later rows stay black).
    void nextRed(std::string_view label, std::string_view value, unsigned rules, bool red) {
        if (red) pdf_.textColor = kRed;
        next(label, value, rules);
    }
    // Four-column row on the next row, inside the current frame.
    void next3(std::string_view t1, std::string_view t2, std::string_view t3, std::string_view t4,
               unsigned rules = kNoRule) {
        int row = cnt_.Inc();
        if (frameStart_ < 0) frameStart_ = row;
        pdf_.PrintText3(row, t1, t2, t3, t4, rules & kUpper, rules & kLower);
    }
    // The section frame from the first row since the last frame to the current row.
    void frame() {
        if (frameStart_ >= 0) pdf_.DrowVerticalLine1(frameStart_, cnt_.Get() - frameStart_ + 1);
        frameStart_ = -1;
    }
    int current() const { return cnt_.Get(); }

private:
    Pdf& pdf_;
    Count& cnt_;
    int frameStart_ = -1;
};
