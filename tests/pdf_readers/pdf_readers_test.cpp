// What reaches the user's eyes and printer depends on the program that reads the PDF. Every page of
// every kind of form must read the same in poppler (the desktop viewers), Ghostscript (printing
// through CUPS, image conversion), MuPDF, pdf.js (Firefox) and PDFium (Chromium's viewer, the
// default PDF viewer on Windows); rare kanji beyond the BMP must take their one em in poppler and
// PDFium alike; and poppler and Ghostscript must draw the same glyphs when they substitute the
// same Mincho face.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gs_font_map.h"
#include "page_image.h"
#include "reader_chars.h"
#include "run_helpers.h"
#include "utf8.h"

namespace {

struct Form {
    const char* fixture;
    const char* shows;
};
constexpr Form kForms[] = {
    {"d051_individual.xml", "new station: cover, statement, design sheets, attachments"},
    {"d051_club_nationality.xml", "new station of a club, nationality"},
    {"d052_0009.xml", "re-licence, new layout"},
    {"d052_0008.xml", "re-licence, old layout"},
    {"d053_change.xml", "change: red change kinds and statement items"},
    {"d053_0008.xml", "change, old layout"},
    {"d055_club.xml", "abolition"},
    {"d055_rare_characters.xml", "characters beyond the BMP, U+3000, wave dash, underscore, hyphen"},
    {"d055_rare_row.xml", "a row of ten characters beyond the BMP from two embedded fonts"},
};

using runtest::Capture;
using runtest::Have;
using runtest::Quoted;

// The text without blanks and line breaks. U+3000 counts as a blank too: poppler and MuPDF hand it
// out as a word gap, Ghostscript as itself.
std::string Squeezed(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') continue;
        if (text.compare(i, 3, "\xE3\x80\x80") == 0) {
            i += 2;
            continue;
        }
        out += c;
    }
    return out;
}

// Ghostscript 10.0 cannot hand back a character beyond the BMP, whatever the file does. Named, its
// table from the collection's glyphs to Unicode stops short of the rare kanji; embedded, or named
// with a ToUnicode entry of two UTF-16 units, the entry comes back with its third byte replaced by
// the second, and its text device writes each UTF-16 unit on its own: a high surrogate and an
// unrelated character, or (named) the low surrogate alone. A limit of the tool, not of the file
// (the other four readers return the character itself): its reading of them is left out, the
// rest of its text compared.
std::string WithoutBeyondBmp(const std::string& utf8) {
    std::string out;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t at = pos;
        if (utf8::NextCodePoint(utf8, pos) <= 0xFFFF) out.append(utf8, at, pos - at);
    }
    return out;
}

// Ghostscript's text without what it writes for those characters: lone surrogates, which UTF-8
// cannot hold (bytes ED A0 to ED BF), and after a high one the unit it made up.
std::string GhostscriptWithoutBeyondBmp(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        const auto b1 = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0u;
        if (b0 == 0xED && b1 >= 0xA0) {
            i += 3;
            if (b1 < 0xB0 && i < text.size()) utf8::NextCodePoint(text, i);  // a high surrogate: its partner
            continue;
        }
        out += text[i++];
    }
    return out;
}

// The characters of a text but its blanks, in code point order: pdf.js and PDFium hand out the
// pieces of a page in an order of their own.
std::u32string SortedChars(const std::string& text) {
    const std::string squeezed = Squeezed(text);
    std::u32string chars;
    for (size_t pos = 0; pos < squeezed.size();) chars += utf8::NextCodePoint(squeezed, pos);
    std::sort(chars.begin(), chars.end());
    return chars;
}

std::vector<std::string> SplitPages(const std::string& text) {
    std::vector<std::string> pages;
    size_t start = 0;
    for (size_t ff; (ff = text.find('\f', start)) != std::string::npos; start = ff + 1)
        pages.push_back(text.substr(start, ff - start));
    return pages;
}

// Converts a fixture into box/out.pdf with the shipped code tables.
void Convert(const runtest::Sandbox& box, const std::string& fixture) {
    runtest::WriteFile(box / "Tessvik.ini", runtest::ReadFile(TESSVIK_DATA_DIR "/Tessvik.ini"));
    runtest::WriteFile(box / "JichitaiCode.txt", runtest::ReadFile(TESSVIK_DATA_DIR "/JichitaiCode.txt"));
    const runtest::RunResult run = box.Run({std::string(TESSVIK_FIXTURES) + "/" + fixture, "-o", box / "out.pdf"});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.out, "");
}

// The text pdf.js reads, page by page. Its copy in firefox-esr is taken out of the browser's
// archive into folder (once) and run by Node.js.
std::vector<std::string> PdfJsText(const std::string& pdf, const std::string& folder) {
    if (!std::filesystem::exists(folder + "/chrome/pdfjs/content/build/pdf.mjs")) {
        std::filesystem::create_directories(folder);
        const std::string unpack = "cd " + Quoted(folder) + " && " TESSVIK_CMAKE " -E tar xf " +
                                   Quoted(TESSVIK_FIREFOX_OMNI_JA) +
                                   " chrome/pdfjs/content/build chrome/pdfjs/content/web/cmaps";
        if (std::system(unpack.c_str()) != 0) return {};
    }
    return SplitPages(Capture("node " + Quoted(TESSVIK_PDFJS_TEXT) + " " + Quoted(folder) + " " + Quoted(pdf)));
}

class PdfReaders : public ::testing::TestWithParam<Form> {
protected:
    void SetUp() override {
        for (const char* tool : {"pdftotext", "pdftoppm", "gs", "mutool", "qpdf", "fc-match"})
            if (!Have(tool)) GTEST_SKIP() << tool << " is not installed (tools/packages/tests.txt lists it)";
        Convert(box_, GetParam().fixture);
        if (HasFatalFailure()) return;
        pages_ = std::stoi(Capture("qpdf --show-npages " + Quoted(pdf())));
        ASSERT_GT(pages_, 0);
    }
    std::string pdf() const { return box_ / "out.pdf"; }

    runtest::Sandbox box_{TESSVIK_BIN};
    int pages_ = 0;
};

TEST_P(PdfReaders, EveryReaderHandsBackTheTextDrawn) {
    const std::vector<std::string> poppler =
        SplitPages(Capture("pdftotext -layout -enc UTF-8 " + Quoted(pdf()) + " -"));
    ASSERT_EQ(poppler.size(), static_cast<size_t>(pages_));
    ASSERT_EQ(std::system(("gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=txtwrite -sOutputFile=" +
                           Quoted(box_ / "gs-%d.txt") + " " + Quoted(pdf()))
                              .c_str()),
              0);
    ASSERT_EQ(
        std::system(
            ("mutool draw -q -F txt -o " + Quoted(box_ / "mu-%d.txt") + " " + Quoted(pdf()) + " 2>/dev/null").c_str()),
        0);
    const bool withPdfJs = Have("node") && std::filesystem::exists(TESSVIK_FIREFOX_OMNI_JA);
    const std::vector<std::string> pdfjs = withPdfJs ? PdfJsText(pdf(), box_ / "pdfjs") : poppler;
    ASSERT_EQ(pdfjs.size(), static_cast<size_t>(pages_)) << "pdf.js did not read the file";
    const std::vector<std::string> pdfium = PdfiumText(pdf());
    ASSERT_EQ(pdfium.size(), static_cast<size_t>(pages_));
    for (int p = 1; p <= pages_; ++p) {
        SCOPED_TRACE("page " + std::to_string(p));
        const std::string expected = Squeezed(poppler[p - 1]);
        EXPECT_NE(expected, "");
        EXPECT_EQ(GhostscriptWithoutBeyondBmp(Squeezed(runtest::ReadFile(box_ / ("gs-" + std::to_string(p) + ".txt")))),
                  WithoutBeyondBmp(expected));
        EXPECT_EQ(Squeezed(runtest::ReadFile(box_ / ("mu-" + std::to_string(p) + ".txt"))), expected);
        EXPECT_TRUE(SortedChars(pdfjs[p - 1]) == SortedChars(expected)) << "pdf.js reads\n" << pdfjs[p - 1];
        EXPECT_TRUE(SortedChars(pdfium[p - 1]) == SortedChars(expected)) << "PDFium reads\n" << pdfium[p - 1];
    }
    if (!withPdfJs)
        GTEST_SKIP() << "pdf.js not asked: nodejs or firefox-esr is not installed (tools/packages/tests.txt)";
}

TEST_P(PdfReaders, PopplerAndGhostscriptDrawTheSameGlyphs) {
    // Both substitute IPAPMincho for HeiseiMin-W3 as the package sets them up: poppler through
    // fontconfig with the package's snippet, Ghostscript through the package's font mapping.
    const std::string face = Capture("fc-match -f '%{file}' IPAPMincho");
    if (face.find("ipamp") == std::string::npos) GTEST_SKIP() << "IPAPMincho (fonts-ipafont-mincho) is not installed";
    runtest::WriteFile(box_ / "fonts.conf",
                       "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
                       "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
                       "  <include>" TESSVIK_FONTCONFIG_SNIPPET "</include>\n</fontconfig>\n");
    const std::string gsFonts = runtest::InstallPackageGhostscriptFonts(box_ / "gs");

    ASSERT_EQ(std::system(("FONTCONFIG_FILE=" + Quoted(box_ / "fonts.conf") + " pdftoppm -gray -r 72 " + Quoted(pdf()) +
                           " " + Quoted(box_ / "poppler"))
                              .c_str()),
              0);
    ASSERT_EQ(std::system(("gs -q -dSAFER -dNOPAUSE -dBATCH " + Quoted(gsFonts) +
                           " -sDEVICE=pgmraw -r72 -sOutputFile=" + Quoted(box_ / "gs-%d.pgm") + " " + Quoted(pdf()))
                              .c_str()),
              0);
    for (int p = 1; p <= pages_; ++p) {
        SCOPED_TRACE("page " + std::to_string(p));
        // pdftoppm numbers its files with as many digits as the last page has.
        const std::string number = std::to_string(p);
        const std::string padded = std::string(std::to_string(pages_).size() - number.size(), '0') + number;
        const double share = DifferingInkShare(ReadPgm(box_ / ("poppler-" + padded + ".pgm")),
                                               ReadPgm(box_ / ("gs-" + number + ".pgm")));
        EXPECT_LT(share, 0.05);
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, PdfReaders, ::testing::ValuesIn(kForms),
                         [](const ::testing::TestParamInfo<Form>& info) {
                             std::string name = info.param.fixture;
                             return name.substr(0, name.find('.'));
                         });

// Names written with rare kanji (𠮷野, 𩸽子) and a remark with one: PDFium once drew every one of them
// as two unknown codes and pushed the rest of the row an em to the right.
TEST(RareCharacters, TakeTheirOneEmInPopplerAndPdfium) {
    runtest::Sandbox box{TESSVIK_BIN};
    Convert(box, "d055_rare_characters.xml");
    if (HasFatalFailure()) return;
    const auto poppler = PopplerCharsAfterBeyondBmp(box / "out.pdf");
    const auto pdfium = PdfiumCharsAfterBeyondBmp(box / "out.pdf");
    ASSERT_EQ(poppler.size(), pdfium.size());
    size_t seen = 0;
    for (size_t p = 0; p < poppler.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        ASSERT_EQ(poppler[p].size(), pdfium[p].size());
        for (size_t i = 0; i < poppler[p].size(); ++i, ++seen) {
            const PlacedChar &a = poppler[p][i], &b = pdfium[p][i];
            EXPECT_EQ(a.cp, b.cp) << i;
            // PDFium's box is the glyph's ink, which starts a little right of its origin.
            EXPECT_NEAR(a.x, b.x, 1.0) << "U+" << std::hex << static_cast<unsigned>(a.cp);
            EXPECT_NEAR(a.y, b.y, 9.0);  // on the same row: rows are 18 points apart
        }
    }
    // Twice the name (applicant, contact), each with two rare kanji, and once the remark.
    EXPECT_EQ(seen, 5u);
}

}  // namespace
