/*
 * Reads binary PGM page images and compares two renderings loosely. DifferingInkShare adds up ink
 * (255 minus gray) over square cells, scales one image to the other's total ink, and returns the
 * share of inked cells that differ strongly. InkColumns marks which columns of a band hold a dark
 * pixel, and ColumnOverlap compares two such lists.
 */
#include "page_image.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "temp_files.h"

namespace {

// cols and rows come from the larger image, so cells beyond a smaller image's edge stay at zero
// ink.
std::vector<double> CellInk(const GrayImage& img, int cell, int cols, int rows) {
    std::vector<double> ink(static_cast<size_t>(cols) * rows, 0.0);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            ink[static_cast<size_t>(y / cell) * cols + x / cell] +=
                255 - img.pixels[static_cast<size_t>(y) * img.width + x];
    return ink;
}

}  // namespace

GrayImage ReadPgm(const std::string& path) {
    const std::string bytes = runtest::ReadFile(path);
    // Only P5, the binary gray form, is accepted.
    if (bytes.size() < 2 || bytes.compare(0, 2, "P5") != 0) throw std::runtime_error("not a binary PGM: " + path);
    size_t pos = 2;
    int fields[3] = {};
    for (int& field : fields) {
        for (;;) {  // blanks and comment lines between the header fields
            while (pos < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[pos]))) ++pos;
            if (pos < bytes.size() && bytes[pos] == '#')
                pos = bytes.find('\n', pos);
            else
                break;
        }
        size_t used = 0;
        // At most 12 characters are parsed, enough for any int field. used moves pos past the
        // digits.
        field = std::stoi(bytes.substr(pos, 12), &used);
        pos += used;
    }
    ++pos;  // the single blank after the maximum value
    GrayImage img{fields[0], fields[1], {}};
    const size_t size = static_cast<size_t>(img.width) * img.height;
    // Only a maximum of 255 is accepted, so each pixel is exactly one byte.
    if (fields[2] != 255 || bytes.size() < pos + size) throw std::runtime_error("unexpected PGM: " + path);
    img.pixels.assign(bytes.begin() + static_cast<std::ptrdiff_t>(pos),
                      bytes.begin() + static_cast<std::ptrdiff_t>(pos + size));
    return img;
}

double DifferingInkShare(const GrayImage& a, const GrayImage& b, int cell) {
    const int width = std::max(a.width, b.width), height = std::max(a.height, b.height);
    const int cols = (width + cell - 1) / cell, rows = (height + cell - 1) / cell;
    std::vector<double> inkA = CellInk(a, cell, cols, rows), inkB = CellInk(b, cell, cols, rows);
    double totalA = 0, totalB = 0;
    for (double v : inkA) totalA += v;
    for (double v : inkB) totalB += v;
    // Two blank pages count as equal (0), while a blank page against an inked one counts as wholly
    // different (1).
    if (totalA == 0 || totalB == 0) return totalA == totalB ? 0.0 : 1.0;
    // 3% of a fully black cell: with cell 8 this is 255*64*0.03 = 489.6, and cells at or below it
    // in both images are skipped.
    const double trace = 255.0 * cell * cell * 0.03;
    int inked = 0, differing = 0;
    for (size_t i = 0; i < inkA.size(); ++i) {
        // Scaling A to B's total ink keeps a uniformly darker or lighter rendering from counting
        // as a difference.
        const double va = inkA[i] * totalB / totalA, vb = inkB[i];
        const double most = std::max(va, vb);
        if (most <= trace) continue;
        ++inked;
        // A cell differs when the gap exceeds half the larger value: va 1000 and vb 400 differ by
        // 600, which is more than 500.
        if (std::abs(va - vb) > 0.5 * most) ++differing;
    }
    return inked ? static_cast<double>(differing) / inked : 0.0;
}

std::vector<bool> InkColumns(const GrayImage& img, int top, int bottom, int left, int right) {
    std::vector<bool> inked;
    for (int x = left; x < right; ++x) {
        bool any = false;
        for (int y = std::max(top, 0); y < std::min(bottom, img.height) && !any && x >= 0 && x < img.width; ++y)
            any = img.pixels[static_cast<size_t>(y) * img.width + x] < 128;
        inked.push_back(any);
    }
    return inked;
}

double ColumnOverlap(const std::vector<bool>& a, const std::vector<bool>& b) {
    int both = 0, either = 0;
    // The shorter list counts as uninked past its end. For example, [1,1,0] against [0,1,1] gives
    // both 1 and either 3, so 0.33.
    for (size_t x = 0; x < std::max(a.size(), b.size()); ++x) {
        const bool inA = x < a.size() && a[x], inB = x < b.size() && b[x];
        both += inA && inB;
        either += inA || inB;
    }
    // Two lists with no ink at all count as a full match.
    return either ? static_cast<double>(both) / either : 1.0;
}
