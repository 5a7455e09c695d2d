#pragma once
// The model-table dialog as it is designed, in pixels at 96 dots per inch: one table of data that
// both windows draw from, so that neither keeps a number or a glyph of its own.
#include "model_table.h"
#include "texts.h"

namespace launcher::model_dialog {

struct DesignRect {
    int left, top, width, height;
};

struct Colour {
    unsigned char red, green, blue;
};

// The client area at opening; the user may resize it, the panels keep their heights and the grid
// takes the rest.
inline constexpr int cClientWidth = 471, cClientHeight = 220;
inline constexpr int cPanel1Height = 49, cPanel2Height = 34;

// Panel1: the licence box with its label to the left, Ok and Cancel (Button1).
inline constexpr DesignRect cLicenseBox{56, 13, 121, 21};
inline constexpr int cLabelGap = 3;  // between the label's end and its box
inline constexpr DesignRect cOkButton{282, 9, 72, 34};
inline constexpr DesignRect cCancelButton{369, 9, 72, 34};
inline constexpr Colour cLabelBlue{0, 0, 255};

// Panel2: the record navigator, nine buttons of equal width from the left.
inline constexpr DesignRect cNavigator{8, 2, 450, 29};
inline constexpr int cNavButtonWidth = 50;

struct NavigatorButton {
    const char* glyph;  // UTF-8
    TextId hint;        // the tool-tip
};
inline constexpr NavigatorButton cNavigatorButtons[static_cast<int>(NavButton::Count)] = {
    {"|◀", TextId::NavFirst}, {"◀", TextId::NavPrior},  {"▶", TextId::NavNext},
    {"▶|", TextId::NavLast},  {"+", TextId::NavInsert}, {"−", TextId::NavDelete},
    {"▲", TextId::NavEdit},   {"✓", TextId::NavPost},   {"✕", TextId::NavCancel},
};

// DBGrid1: the fields' columns, their width in characters (digits of the dialog's font) and
// alignment; the indicator column before them marks the current row.
enum class Align { Left, Centre };
struct GridColumn {
    TextId title;
    int width;
    Align align;
};
inline constexpr GridColumn cColumns[ModelTable::ColumnCount] = {
    {TextId::ColumnUnitNo, kUnitNoWidth, Align::Centre},
    {TextId::ColumnModel, kModelWidth, Align::Left},
    {TextId::ColumnComment, kCommentWidth, Align::Left},
};
inline constexpr char cCurrentRowMark[] = "▶";

}  // namespace launcher::model_dialog
