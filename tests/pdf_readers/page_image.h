#pragma once
// A coarse comparison of two renderings of one page: enough to tell the right glyphs from
// unrelated ones, loose enough for two renderers' anti-aliasing and stroke weights.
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
