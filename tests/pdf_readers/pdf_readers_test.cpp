// What reaches the user's eyes and printer depends on the program that reads the PDF. Every page of
// every kind of form must read the same in poppler (the desktop viewers), Ghostscript (printing
// through CUPS, image conversion) and MuPDF, and poppler and Ghostscript must draw the same glyphs
// when they substitute the same Mincho face.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "page_image.h"
#include "run_helpers.h"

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
};

std::string Capture(const std::string& command) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, pipe.get())) out.append(buf, n);
    return out;
}

bool Have(const char* tool) { return std::system(("command -v " + std::string(tool) + " >/dev/null").c_str()) == 0; }

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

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

// Ghostscript's text device keeps only the second half of the UTF-16 pair of a character beyond the
// BMP and writes it as a lone surrogate. That is a limit of the tool, not of the file (poppler and
// MuPDF return the character itself), so the expected text is put in the same form.
std::string AsGhostscriptWritesIt(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b >= 0xF0 && i + 3 < utf8.size()) {
            const char32_t cp = ((b & 0x07u) << 18) | ((utf8[i + 1] & 0x3Fu) << 12) | ((utf8[i + 2] & 0x3Fu) << 6) |
                                (utf8[i + 3] & 0x3Fu);
            const char32_t low = 0xDC00 + ((cp - 0x10000) & 0x3FF);
            out += static_cast<char>(0xE0 | (low >> 12));
            out += static_cast<char>(0x80 | ((low >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (low & 0x3F));
            i += 4;
        } else {
            out += utf8[i++];
        }
    }
    return out;
}

std::vector<std::string> SplitPages(const std::string& text) {
    std::vector<std::string> pages;
    size_t start = 0;
    for (size_t ff; (ff = text.find('\f', start)) != std::string::npos; start = ff + 1)
        pages.push_back(text.substr(start, ff - start));
    return pages;
}

class PdfReaders : public ::testing::TestWithParam<Form> {
protected:
    void SetUp() override {
        for (const char* tool : {"pdftotext", "pdftoppm", "gs", "mutool", "qpdf", "fc-match"})
            if (!Have(tool)) GTEST_SKIP() << tool << " is not installed (tools/packages/tests.txt lists it)";
        runtest::WriteFile(box_ / "Tessvik.ini", runtest::ReadFile(TESSVIK_DATA_DIR "/Tessvik.ini"));
        runtest::WriteFile(box_ / "JichitaiCode.txt", runtest::ReadFile(TESSVIK_DATA_DIR "/JichitaiCode.txt"));
        const runtest::RunResult run =
            box_.Run({std::string(TESSVIK_FIXTURES) + "/" + GetParam().fixture, "-o", pdf()});
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_EQ(run.out, "");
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
    for (int p = 1; p <= pages_; ++p) {
        SCOPED_TRACE("page " + std::to_string(p));
        const std::string expected = Squeezed(poppler[p - 1]);
        EXPECT_NE(expected, "");
        EXPECT_EQ(Squeezed(runtest::ReadFile(box_ / ("gs-" + std::to_string(p) + ".txt"))),
                  AsGhostscriptWritesIt(expected));
        EXPECT_EQ(Squeezed(runtest::ReadFile(box_ / ("mu-" + std::to_string(p) + ".txt"))), expected);
    }
}

TEST_P(PdfReaders, PopplerAndGhostscriptDrawTheSameGlyphs) {
    // Both substitute IPAPMincho for HeiseiMin-W3: poppler through fontconfig with the package's
    // snippet, Ghostscript through a font map of its own that comes first on its search path.
    const std::string face = Capture("fc-match -f '%{file}' IPAPMincho");
    if (face.find("ipamp") == std::string::npos) GTEST_SKIP() << "IPAPMincho (fonts-ipafont-mincho) is not installed";
    runtest::WriteFile(box_ / "fonts.conf",
                       "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
                       "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
                       "  <include>" TESSVIK_FONTCONFIG_SNIPPET "</include>\n</fontconfig>\n");
    std::filesystem::create_directory(box_ / "gs");
    runtest::WriteFile(box_ / "gs/cidfmap", "/HeiseiMin-W3 << /FileType /TrueType /Path (" + face +
                                                ") /SubfontID 0 /CSI [(Japan1) 6] >> ;\n");

    ASSERT_EQ(std::system(("FONTCONFIG_FILE=" + Quoted(box_ / "fonts.conf") + " pdftoppm -gray -r 72 " + Quoted(pdf()) +
                           " " + Quoted(box_ / "poppler"))
                              .c_str()),
              0);
    ASSERT_EQ(std::system(("gs -q -dSAFER -dNOPAUSE -dBATCH -I" + Quoted(box_ / "gs") +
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

}  // namespace
