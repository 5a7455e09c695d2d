#pragma once
// The model-table dialog as it is designed, in pixels at 96 dots per inch: one table of data that
// both windows draw from, so that neither keeps a number or a glyph of its own.
#include "main_window_design.h"
#include "model_table.h"
#include "texts.h"

namespace launcher::model_dialog {

using main_window::Colour;
using main_window::Rect;

// The client area at opening; the user may resize it, the panels keep their heights and the grid
// takes the rest.
inline constexpr int kClientWidth = 471, kClientHeight = 220;
inline constexpr int kPanel1Height = 49, kPanel2Height = 34;

// Panel1: the licence box with its label to the left, Ok and Cancel (Button1).
inline constexpr Rect kLicenseBox{56, 13, 121, 21};
inline constexpr int kLabelGap = main_window::kLabelGap;  // from the label's right edge to its box
inline constexpr Rect kOkButton{282, 9, 72, 34};
inline constexpr Rect kCancelButton{369, 9, 72, 34};
inline constexpr Colour kLabelBlue = main_window::kLabelBlue;  // as the main window's

// Panel2: the record navigator, nine buttons of equal width from the left.
inline constexpr Rect kNavigator{8, 2, 450, 29};
inline constexpr int kNavButtonWidth = 50;

struct NavigatorButton {
    const char* glyph;  // UTF-8
    TextId hint;        // the tool-tip
};
inline constexpr NavigatorButton kNavigatorButtons[static_cast<int>(NavButton::Count)] = {
    {"|◀", TextId::NavFirst}, {"◀", TextId::NavPrior},  {"▶", TextId::NavNext},
    {"▶|", TextId::NavLast},  {"+", TextId::NavInsert}, {"−", TextId::NavDelete},
    {"▲", TextId::NavEdit},   {"✓", TextId::NavPost},   {"✕", TextId::NavCancel},
};

// DBGrid1: the fields' columns, their width in characters and alignment; the indicator column
// before them marks the current row. A unit number is counted in digits of the dialog's font; a
// model or comment may be 32 Japanese characters, so its column is counted in full-width ones
// (kFullWidthSample). The columns are wider than the dialog as it opens: the grid scrolls
// sideways, and the user may widen the dialog.
enum class Align { Left, Centre };
enum class Measure { Digits, FullWidth };
struct GridColumn {
    TextId title;
    int width;
    Measure measure;
    Align align;
};
inline constexpr GridColumn kColumns[ModelTable::ColumnCount] = {
    {TextId::ColumnUnitNo, kUnitNoWidth, Measure::Digits, Align::Centre},
    {TextId::ColumnModel, kModelWidth, Measure::FullWidth, Align::Left},
    {TextId::ColumnComment, kCommentWidth, Measure::FullWidth, Align::Left},
};
inline constexpr char kDigitSample[] = "0";
inline constexpr char kFullWidthSample[] = "漢";  // one em wide in every Japanese face

// Keys of the grid that press a navigator button, as in a data grid: Insert adds a row (an empty
// table too, where the grid has no cell), also from an open cell editor, which stores its cell
// first; Ctrl+Delete deletes the current row after the question (in an editor it deletes a word).
enum class GridKeyCode { Insert, Delete };
struct GridKey {
    GridKeyCode key;
    bool ctrl;
    NavButton button;
};
inline constexpr GridKey kGridKeys[] = {
    {GridKeyCode::Insert, false, NavButton::Insert},
    {GridKeyCode::Delete, true, NavButton::Delete},
};
inline constexpr char kCurrentRowMark[] = "▶";

}  // namespace launcher::model_dialog
