// Printing goes through Ghostscript, which reads neither fontconfig nor the package's alias for
// poppler. With the package's font mapping in place, both of its interpreters take the
// proportional IPAPMincho for HeiseiMin-W3, so that a line of Latin text has its letters where
// poppler (with the alias) puts them; without it they fall apart; and no other font is drawn
// differently.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "gs_font_map.h"
#include "page_image.h"
#include "run_helpers.h"

namespace {

using runtest::Capture;
using runtest::Quoted;

constexpr int kDpi = 144;  // two pixels a point
// The header line: its left part is the input's name as typed, the only line a test can fill with
// whatever letters it likes. Rows cover its letters from ascender to descender.
constexpr int kHeaderTop = 2 * 30, kHeaderBottom = 2 * 43, kNameLeft = 2 * 53, kNameRight = 2 * 420;
constexpr const char* kInput = "E-Mail of Mr. Wilkinson, 144MHz band (jaywalk).xml";

class GhostscriptFontMap : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"gs", "pdftoppm", "fc-match"})
            if (!runtest::Have(tool)) GTEST_SKIP() << tool << " is not installed (tools/packages/tests.txt)";
        if (!std::filesystem::exists(runtest::PackageHeiseiMinFont()))
            GTEST_SKIP() << runtest::PackageHeiseiMinFont() << " (fonts-ipafont-mincho) is not installed";
        runtest::WriteFile(box_ / "Tessvik.ini", runtest::ReadFile(TESSVIK_DATA_DIR "/Tessvik.ini"));
        runtest::WriteFile(box_ / "JichitaiCode.txt", runtest::ReadFile(TESSVIK_DATA_DIR "/JichitaiCode.txt"));
        runtest::WriteFile(box_ / kInput, runtest::ReadFile(TESSVIK_FIXTURES "/d055_rare_characters.xml"));
        const runtest::RunResult run = box_.Run({kInput, "-o", pdf()});
        ASSERT_EQ(run.status, 0) << run.err;
        package_ = runtest::InstallPackageGhostscriptFonts(box_ / "gs");
    }

    std::string pdf() const { return box_ / "out.pdf"; }

    // Ghostscript's messages (it names the fonts it loads) for the whole file.
    std::string GsLog(const std::string& options, const std::string& file) const {
        return Capture("gs -dSAFER -dNOPAUSE -dBATCH -sDEVICE=nullpage " + options + " " + Quoted(file) + " 2>&1");
    }

    // The first page drawn by Ghostscript, as Debian's print filter calls it on a PDF.
    GrayImage GsPage(const std::string& options, const std::string& file, const std::string& name) const {
        const std::string out = box_ / (name + ".pgm");
        const std::string command = "gs -q -dSAFER -dNOPAUSE -dBATCH -dNOINTERPOLATE -dFirstPage=1 -dLastPage=1 " +
                                    ("-sDEVICE=pgmraw -r" + std::to_string(kDpi)) + " " + options +
                                    " -sOutputFile=" + Quoted(out) + " " + Quoted(file);
        if (std::system(command.c_str()) != 0) ADD_FAILURE() << command;
        return ReadPgm(out);
    }

    std::vector<bool> NameColumns(const GrayImage& page) const {
        return InkColumns(page, kHeaderTop, kHeaderBottom, kNameLeft, kNameRight);
    }

    runtest::Sandbox box_{TESSVIK_BIN};
    std::string package_;  // Ghostscript's options for the package's mapping
};

TEST_F(GhostscriptFontMap, BothInterpretersTakeTheProportionalMincho) {
    // The PostScript interpreter goes by the CID font map, where the package's record comes first.
    EXPECT_NE(
        GsLog(package_ + " -dNEWPDF=false", pdf())
            .find("Loading a TT font from " + runtest::PackageHeiseiMinFont() + " to emulate a CID font HeiseiMin-W3"),
        std::string::npos);
    // The PDF interpreter finds the CIDFont link before it would look at the map, where the
    // collection's record sends every Japanese font to IPAMincho.
    const std::string substitute = "Loading CIDFont HeiseiMin-W3 (or substitute) from";
    EXPECT_EQ(GsLog(package_, pdf()).find(substitute), std::string::npos);
    EXPECT_NE(GsLog("", pdf()).find(substitute), std::string::npos) << "the machine's own mapping is not what it was";
}

TEST_F(GhostscriptFontMap, LatinLettersStandWherePopplerPutsThem) {
    runtest::WriteFile(box_ / "fonts.conf",
                       "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
                       "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
                       "  <include>" TESSVIK_FONTCONFIG_SNIPPET "</include>\n</fontconfig>\n");
    ASSERT_EQ(std::system(("FONTCONFIG_FILE=" + Quoted(box_ / "fonts.conf") + " pdftoppm -gray -singlefile -f 1 -r " +
                           std::to_string(kDpi) + " " + Quoted(pdf()) + " " + Quoted(box_ / "poppler"))
                              .c_str()),
              0);
    const std::vector<bool> poppler = NameColumns(ReadPgm(box_ / "poppler.pgm"));
    ASSERT_GT(std::count(poppler.begin(), poppler.end(), true), 200) << "the header line was not found";

    EXPECT_GT(ColumnOverlap(poppler, NameColumns(GsPage(package_, pdf(), "package"))), 0.9);
    // Without the package the letters are drawn from IPAMincho, whose Latin letters are all one
    // width, and stand elsewhere: the comparison tells the two apart.
    EXPECT_LT(ColumnOverlap(poppler, NameColumns(GsPage("", pdf(), "system"))), 0.8);
}

TEST_F(GhostscriptFontMap, OtherFontsAreDrawnAsBefore) {
    // The same file naming another Japanese font, Ryumin-Light (a name of the same length, so the
    // file stays whole), is drawn the same with the package's mapping and without it.
    std::string bytes = runtest::ReadFile(pdf());
    for (size_t at; (at = bytes.find("HeiseiMin-W3")) != std::string::npos;) bytes.replace(at, 12, "Ryumin-Light");
    const std::string other = box_ / "ryumin.pdf";
    runtest::WriteFile(other, bytes);
    for (const std::string interpreter : {"", "-dNEWPDF=false"}) {
        SCOPED_TRACE(interpreter.empty() ? "PDF interpreter" : "PostScript interpreter");
        const GrayImage with = GsPage(package_ + " " + interpreter, other, "with");
        const GrayImage without = GsPage(interpreter, other, "without");
        EXPECT_TRUE(with.pixels == without.pixels);
        EXPECT_FALSE(with.pixels.empty());
    }
}

}  // namespace
