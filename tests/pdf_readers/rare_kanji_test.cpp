// Rare kanji beyond the BMP come from embedded subsets, so that every reader draws them: poppler
// (the desktop viewers), Ghostscript (printing through CUPS), MuPDF, pdf.js (Firefox) and PDFium
// (Chromium's viewer, Windows' default one). Each must draw a glyph in each such character's cell,
// and put the text after it where poppler puts it. Named, not embedded, Ghostscript drew a crossed
// box there and PDFium nothing, and PDFium once pushed the rest of the row an em to the right.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <regex>
#include <sstream>

#include "page_image.h"
#include "reader_chars.h"
#include "run_helpers.h"
#include "utf8.h"

namespace {

using runtest::Capture;
using runtest::Have;
using runtest::Quoted;

struct RareFixture {
    const char* fixture;
    int rare;  // characters beyond the BMP it draws, on all pages
};
constexpr RareFixture kRare[] = {
    {"d055_rare_characters.xml", 5},  // 𠮷野 𩸽子 twice (applicant, contact), 𠮷 in the remark
    {"d055_rare_row.xml", 14},        // 𡨚田 𠀋 twice, and a row of ten in the remark
};

constexpr int kDpi = 144;  // two pixels a point

// One reader's characters, as it places them: x the left edge, y the baseline.
struct Placed {
    char32_t cp;
    double x, y;
};

std::vector<Placed> Decode(const std::string& utf8, double x, double y) {
    std::vector<Placed> out;
    for (std::size_t pos = 0; pos < utf8.size();) out.push_back({utf8::NextCodePoint(utf8, pos), x, y});
    return out;
}

// The characters of an XML attribute's text, references resolved; a lone surrogate (Ghostscript
// writes them) becomes U+FFFD.
std::vector<Placed> FromXml(const std::string& s, double x, double y) {
    static const std::pair<const char*, char32_t> kEntities[] = {
        {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}, {"&amp;", '&'}};
    std::vector<Placed> out;
    for (std::size_t i = 0; i < s.size();) {
        if (s[i] != '&') {
            out.push_back({utf8::NextCodePoint(s, i), x, y});
            continue;
        }
        const std::size_t end = s.find(';', i);
        const std::string ref = s.substr(i, end - i + 1);
        i = end + 1;
        char32_t cp = utf8::kReplacement;
        if (ref.size() > 3 && ref[1] == '#')
            cp = ref[2] == 'x' ? std::stoul(ref.substr(3), nullptr, 16) : std::stoul(ref.substr(2));
        for (auto [from, to] : kEntities)
            if (ref == from) cp = to;
        if (cp >= 0xD800 && cp < 0xE000) cp = utf8::kReplacement;
        out.push_back({cp, x, y});
    }
    return out;
}

// MuPDF's structured text: <char ... x="56" y="40" ... c="d"/>, the baseline's start.
std::vector<Placed> MupdfChars(const std::string& xml) {
    static const std::regex kChar(R"re(<char [^>]*\bx="([-0-9.]+)" y="([-0-9.]+)"[^>]*\bc="([^"]*)")re");
    std::vector<Placed> out;
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), kChar); it != std::sregex_iterator(); ++it)
        for (const Placed& p : FromXml((*it)[3], std::stod((*it)[1]), std::stod((*it)[2]))) out.push_back(p);
    return out;
}

// Ghostscript's text device: <char bbox="56 40 61 40" c="d"/>, the baseline from x to x.
std::vector<Placed> GhostscriptChars(const std::string& xml) {
    static const std::regex kChar(R"re(<char bbox="([-0-9.]+) ([-0-9.]+) [-0-9.]+ [-0-9.]+" c="([^"]*)")re");
    std::vector<Placed> out;
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), kChar); it != std::sregex_iterator(); ++it)
        for (const Placed& p : FromXml((*it)[3], std::stod((*it)[1]), std::stod((*it)[2]))) out.push_back(p);
    return out;
}

struct PdfJsPage {
    std::vector<int> outlines;  // path commands of each glyph drawn from an outline
    std::vector<Placed> items;  // the first character of each piece of text
};

std::vector<PdfJsPage> PdfJsGlyphs(const std::string& pdf, const std::string& folder) {
    if (!std::filesystem::exists(folder + "/chrome/pdfjs/content/build/pdf.mjs")) {
        std::filesystem::create_directories(folder);
        const std::string unpack = "cd " + Quoted(folder) + " && " TESSVIK_CMAKE " -E tar xf " +
                                   Quoted(TESSVIK_FIREFOX_OMNI_JA) +
                                   " chrome/pdfjs/content/build chrome/pdfjs/content/web/cmaps";
        if (std::system(unpack.c_str()) != 0) return {};
    }
    std::istringstream in(Capture("node " + Quoted(TESSVIK_PDFJS_GLYPHS) + " " + Quoted(folder) + " " + Quoted(pdf)));
    std::vector<PdfJsPage> pages(1);
    for (std::string line; std::getline(in, line);) {
        if (line == "\f") {
            pages.emplace_back();
        } else if (line.rfind("outline ", 0) == 0) {
            pages.back().outlines.push_back(std::stoi(line.substr(8)));
        } else if (line.rfind("item ", 0) == 0) {
            std::istringstream item(line.substr(5));
            double x, y;
            std::string text;
            item >> x >> y;
            std::getline(item >> std::ws, text);
            if (!text.empty()) pages.back().items.push_back(Decode(text, x, y).front());
        }
    }
    pages.pop_back();  // after the last form feed
    return pages;
}

// Where poppler puts a character: its box's top lies above the baseline by the font's ascent, at
// most a row.
bool SameRow(const PlacedChar& poppler, const Placed& other) { return other.y > poppler.y && other.y - poppler.y < 12; }

// The share of a cell's pixels darker than mid-grey; the cell in points.
double Ink(const GrayImage& img, double x0, double y0, double x1, double y1) {
    int dark = 0, all = 0;
    for (int y = static_cast<int>(y0 * kDpi / 72); y < static_cast<int>(y1 * kDpi / 72); ++y)
        for (int x = static_cast<int>(x0 * kDpi / 72); x < static_cast<int>(x1 * kDpi / 72); ++x, ++all)
            if (y >= 0 && y < img.height && x >= 0 && x < img.width && img.pixels[y * img.width + x] < 128) ++dark;
    return all ? static_cast<double>(dark) / all : 0;
}

// How alike two renderers' cells are: the pixels dark in both over those dark in either, each
// image's dark pixels widened by one pixel so that different anti-aliasing still meets.
double Alike(const GrayImage& a, const GrayImage& b, double x0, double y0, double x1, double y1) {
    auto dark = [](const GrayImage& img, int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int xx = x + dx, yy = y + dy;
                if (xx >= 0 && yy >= 0 && xx < img.width && yy < img.height && img.pixels[yy * img.width + xx] < 128)
                    return true;
            }
        return false;
    };
    int both = 0, either = 0;
    for (int y = static_cast<int>(y0 * kDpi / 72); y < static_cast<int>(y1 * kDpi / 72); ++y)
        for (int x = static_cast<int>(x0 * kDpi / 72); x < static_cast<int>(x1 * kDpi / 72); ++x) {
            const bool da = dark(a, x, y), db = dark(b, x, y);
            both += da && db;
            either += da || db;
        }
    return either ? static_cast<double>(both) / either : 0;
}

class RareKanji : public ::testing::TestWithParam<RareFixture> {
protected:
    void SetUp() override {
        for (const char* tool : {"pdftoppm", "gs", "mutool", "qpdf"})
            if (!Have(tool)) GTEST_SKIP() << tool << " is not installed (tools/packages/tests.txt lists it)";
        if (!std::filesystem::exists(TESSVIK_RARE_FONT_DIR "/tessvik-rare-serif.ttf"))
            GTEST_SKIP() << "the rare-kanji font files were not made (python3-fonttools, fonts-noto-cjk)";
        if (!std::filesystem::exists("/usr/share/fonts/truetype/ipamj/ipamjm.ttf") &&
            !std::filesystem::exists(TESSVIK_RARE_FONT_DIR "/tessvik-rare-mincho.ttf"))
            GTEST_SKIP() << "no Mincho with rare kanji (fonts-ipamj-mincho)";
        runtest::WriteFile(box_ / "Tessvik.ini", runtest::ReadFile(TESSVIK_DATA_DIR "/Tessvik.ini"));
        runtest::WriteFile(box_ / "JichitaiCode.txt", runtest::ReadFile(TESSVIK_DATA_DIR "/JichitaiCode.txt"));
        const runtest::RunResult run =
            box_.Run({std::string(TESSVIK_FIXTURES) + "/" + GetParam().fixture, "-o", pdf()});
        ASSERT_EQ(run.status, 0) << run.err;
        poppler_ = PopplerChars(pdf());
        // poppler reads every rare character back as the application writes it (the other readers
        // are compared with poppler's text in pdf_readers_test.cpp).
        std::u32string read, written;
        for (const auto& page : poppler_)
            for (const PlacedChar& c : page)
                if (c.cp > 0xFFFF) read += c.cp;
        const std::string xml = runtest::ReadFile(std::string(TESSVIK_FIXTURES) + "/" + GetParam().fixture);
        for (std::size_t pos = 0; pos < xml.size();)
            if (const char32_t cp = utf8::NextCodePoint(xml, pos); cp > 0xFFFF) written += cp;
        std::sort(read.begin(), read.end());
        std::sort(written.begin(), written.end());
        ASSERT_EQ(read.size(), static_cast<std::size_t>(GetParam().rare));
        ASSERT_TRUE(read == written) << "poppler reads other rare characters than the application has";
    }
    std::string pdf() const { return box_ / "out.pdf"; }
    int pages() const { return static_cast<int>(poppler_.size()); }
    bool withPdfJs() const { return Have("node") && std::filesystem::exists(TESSVIK_FIREFOX_OMNI_JA); }

    runtest::Sandbox box_{TESSVIK_BIN};
    std::vector<std::vector<PlacedChar>> poppler_;
};

TEST_P(RareKanji, EveryReaderDrawsAGlyphInEachCell) {
    ASSERT_EQ(
        std::system(("pdftoppm -gray -r " + std::to_string(kDpi) + " " + Quoted(pdf()) + " " + Quoted(box_ / "poppler"))
                        .c_str()),
        0);
    ASSERT_EQ(std::system(("gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=pgmraw -r" + std::to_string(kDpi) +
                           " -sOutputFile=" + Quoted(box_ / "gs-%d.pgm") + " " + Quoted(pdf()))
                              .c_str()),
              0);
    ASSERT_EQ(std::system(("mutool draw -q -r " + std::to_string(kDpi) + " -c gray -o " + Quoted(box_ / "mu-%d.pgm") +
                           " " + Quoted(pdf()) + " 2>/dev/null")
                              .c_str()),
              0);
    for (int p = 0; p < pages(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const std::string number = std::to_string(p + 1);
        const std::string padded = std::string(std::to_string(pages()).size() - number.size(), '0') + number;
        const GrayImage poppler = ReadPgm(box_ / ("poppler-" + padded + ".pgm"));
        const std::pair<const char*, GrayImage> others[] = {{"Ghostscript", ReadPgm(box_ / ("gs-" + number + ".pgm"))},
                                                            {"MuPDF", ReadPgm(box_ / ("mu-" + number + ".pgm"))},
                                                            {"PDFium", PdfiumPage(pdf(), p, kDpi)}};
        for (const PlacedChar& c : poppler_[p]) {
            if (c.cp <= 0xFFFF) continue;
            char name[16];
            std::snprintf(name, sizeof name, "U+%X", static_cast<unsigned>(c.cp));
            SCOPED_TRACE(name);
            // The em square on the row, and a cell of the same row where nothing is written.
            const double top = c.y - 1, bottom = c.y + 11;
            const double popplerInk = Ink(poppler, c.x, top, c.x + 10, bottom);
            EXPECT_GT(popplerInk, 0.03) << "poppler";
            EXPECT_LT(Ink(poppler, 500, top, 510, bottom), 0.01) << "the empty cell";
            for (const auto& [reader, img] : others) {
                EXPECT_GT(Ink(img, c.x, top, c.x + 10, bottom), popplerInk / 2) << reader;
                EXPECT_LT(Ink(img, 500, top, 510, bottom), 0.01) << reader << ": the empty cell";
                EXPECT_GT(Alike(poppler, img, c.x, top, c.x + 10, bottom), 0.6) << reader << " draws another glyph";
            }
        }
    }
    if (!withPdfJs()) GTEST_SKIP() << "pdf.js not asked: nodejs or firefox-esr is not installed";
    const std::vector<PdfJsPage> pdfjs = PdfJsGlyphs(pdf(), box_ / "pdfjs");
    ASSERT_EQ(pdfjs.size(), poppler_.size()) << "pdf.js did not read the file";
    for (int p = 0; p < pages(); ++p) {
        int rare = 0;
        for (const PlacedChar& c : poppler_[p]) rare += c.cp > 0xFFFF;
        // Only glyphs of an embedded font are drawn from outlines; the named font's go to the
        // system's fonts.
        ASSERT_EQ(pdfjs[p].outlines.size(), static_cast<std::size_t>(rare)) << "page " << p + 1;
        for (int commands : pdfjs[p].outlines) EXPECT_GT(commands, 8) << "page " << p + 1;
    }
}

// The character poppler places right after a rare one on its row (nullptr when none does).
const PlacedChar* Following(const std::vector<PlacedChar>& row, const PlacedChar& rare) {
    const PlacedChar* next = nullptr;
    for (const PlacedChar& c : row)
        if (std::abs(c.y - rare.y) < 2 && c.x > rare.x + 5 && (!next || c.x < next->x)) next = &c;
    return next;
}

template <class Char, class Row>
const Char* Nearest(const std::vector<Char>& placed, char32_t cp, double x, Row sameRow) {
    const Char* nearest = nullptr;
    for (const Char& c : placed)
        if (c.cp == cp && sameRow(c) && (!nearest || std::abs(c.x - x) < std::abs(nearest->x - x))) nearest = &c;
    return nearest;
}

TEST_P(RareKanji, TheTextAfterThemStaysWhereItBelongs) {
    ASSERT_EQ(std::system(("gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=txtwrite -dTextFormat=0 -sOutputFile=" +
                           Quoted(box_ / "gs-%d.xml") + " " + Quoted(pdf()))
                              .c_str()),
              0);
    ASSERT_EQ(
        std::system(("mutool draw -q -F stext -o " + Quoted(box_ / "mu-%d.xml") + " " + Quoted(pdf()) + " 2>/dev/null")
                        .c_str()),
        0);
    const std::vector<PdfJsPage> pdfjs = withPdfJs() ? PdfJsGlyphs(pdf(), box_ / "pdfjs") : std::vector<PdfJsPage>{};
    // PDFium gives the box of a glyph's ink, not where the glyph starts: it is compared with itself
    // on the same application with every rare kanji replaced by a common one, as wide.
    std::string common = runtest::ReadFile(std::string(TESSVIK_FIXTURES) + "/" + GetParam().fixture), replaced;
    for (std::size_t pos = 0; pos < common.size();) {
        const std::size_t at = pos;
        if (utf8::NextCodePoint(common, pos) > 0xFFFF)
            replaced += "国";
        else
            replaced.append(common, at, pos - at);
    }
    runtest::WriteFile(box_ / "common.xml", replaced);
    ASSERT_EQ(box_.Run({box_ / "common.xml", "-o", box_ / "common.pdf"}).status, 0);
    const auto pdfium = PdfiumChars(pdf()), pdfiumCommon = PdfiumChars(box_ / "common.pdf");
    ASSERT_EQ(pdfium.size(), poppler_.size());
    ASSERT_EQ(pdfiumCommon.size(), poppler_.size());

    int checked = 0;
    for (int p = 0; p < pages(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const std::string number = std::to_string(p + 1);
        std::vector<std::pair<const char*, std::vector<Placed>>> readers = {
            {"Ghostscript", GhostscriptChars(runtest::ReadFile(box_ / ("gs-" + number + ".xml")))},
            {"MuPDF", MupdfChars(runtest::ReadFile(box_ / ("mu-" + number + ".xml")))}};
        if (!pdfjs.empty()) readers.push_back({"pdf.js", pdfjs.at(p).items});
        for (const PlacedChar& rare : poppler_[p]) {
            if (rare.cp <= 0xFFFF) continue;
            const PlacedChar* next = Following(poppler_[p], rare);
            if (!next) continue;
            char name[32];
            std::snprintf(name, sizeof name, "U+%X after U+%X", static_cast<unsigned>(next->cp),
                          static_cast<unsigned>(rare.cp));
            SCOPED_TRACE(name);
            EXPECT_NEAR(next->x - rare.x, 10.0, 0.05) << "poppler: a rare kanji is one em wide";
            if (next->cp > 0xFFFF) continue;  // the next rare one is checked in its turn
            ++checked;
            for (const auto& [reader, placed] : readers) {
                const Placed* at =
                    Nearest(placed, next->cp, next->x, [&](const Placed& c) { return SameRow(*next, c); });
                ASSERT_TRUE(at) << reader << " has no such character on the row";
                EXPECT_NEAR(at->x, next->x, 1.0) << reader;
            }
            auto onRow = [&](const PlacedChar& c) { return std::abs(c.y - next->y) < 9; };
            const PlacedChar* drawn = Nearest(pdfium[p], next->cp, next->x, onRow);
            const PlacedChar* common = Nearest(pdfiumCommon[p], next->cp, next->x, onRow);
            ASSERT_TRUE(drawn && common) << "PDFium has no such character on the row";
            EXPECT_NEAR(drawn->x, common->x, 1.0) << "PDFium";
        }
    }
    EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RareKanji, ::testing::ValuesIn(kRare),
                         [](const ::testing::TestParamInfo<RareFixture>& info) {
                             std::string name = info.param.fixture;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
