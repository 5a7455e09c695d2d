#pragma once
// Comparing two renderers' pictures of one page: coarse enough for their different anti-aliasing
// and stroke weights, sharp enough to tell the right glyphs, and the right spacing, from wrong ones.
#include <string>
#include <vector>

struct GrayImage {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;  // row by row, 0 black, 255 white
};

// Reads a binary PGM (P5, 8 bits), as pdftoppm -gray and Ghostscript's pgmraw write it.
GrayImage ReadPgm(const std::string& path);

// The page is cut into square cells; a cell counts as inked when either image puts more than a
// trace of ink into it, and as different when the two amounts differ by more than half, after
// scaling one image to the other's total ink (one renderer draws heavier strokes). Returns the
// share of inked cells that differ: about 0.02 for the same page, 0.1 and more when one renderer
// draws wrong glyphs.
double DifferingInkShare(const GrayImage& a, const GrayImage& b, int cell = 8);

// The inked columns of one line of text: for each column left to right (exclusive), whether one
// of its pixels in rows top to bottom (exclusive) is darker than mid-grey.
std::vector<bool> InkColumns(const GrayImage& img, int top, int bottom, int left, int right);

// How well two lines' inked columns coincide: the columns inked in both over those inked in
// either. About 0.95 when two renderers set the same letters at the same places, under 0.75 when
// one of them draws the letters with other widths.
double ColumnOverlap(const std::vector<bool>& a, const std::vector<bool>& b);
