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

// Where the letters of one line of text begin: the first column of every run of inked columns
// within rows top to bottom (exclusive), looking only at columns left to right (exclusive). A
// column is inked when one of its pixels there is darker than mid-grey.
std::vector<int> InkRunStarts(const GrayImage& img, int top, int bottom, int left, int right);

// The share of a's run starts that b has too, one pixel either way: near 1 when two renderers
// set the same letters at the same places, far lower when one of them uses other letter widths.
double SharedRunStarts(const std::vector<int>& a, const std::vector<int>& b);
