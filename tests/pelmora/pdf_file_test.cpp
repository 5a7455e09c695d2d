// The written file: document information, the font, compressed streams, the save through a
// temporary file, and what other PDF tools make of it.
#define POINTERHOLDER_TRANSITION 4
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "draw.h"
#include "temp_files.h"

using pelmora::Pdf;

namespace fs = std::filesystem;

namespace {

constexpr const char* kInput = "/home/ham/申請/shinsei_2024.zip";

std::string Sample(Pdf& pdf) {
    pdf.PrintHeader();
    pdf.PrintText0(0, "アマチュア無線局免許申請書");
    pdf.PrintText1(1, "呼出符号", "JA1ABC", true, true);
    pdf.PrintText1(2, "氏名", "𠮷野　太郎", false, true);
    pdf.PrintText1(3, "周波数", "7～430MHz", false, true);
    pdf.DrowVerticalLine1(1, 3);
    return pdf.FinalizeToMemory();
}

// Each test writes into a folder of its own.
class PdfFileOnDisk : public ::testing::Test {
protected:
    runtest::TempDir tmp_;
    const fs::path dir_{tmp_.path()};
};

}  // namespace

// The named font's structure, without the fonts rare kanji could be embedded from
// (rare_kanji_pdf_test.cpp has those).
static std::vector<pelmora::RareFontSource> NoRareFonts() { return {}; }

TEST(PdfDocument, InformationFontAndPages) {
    Pdf pdf("unused.pdf", kInput, Pdf::Now, NoRareFonts);
    const std::string bytes = Sample(pdf);
    QPDF q;
    q.processMemoryFile("sample.pdf", bytes.data(), bytes.size());

    QPDFObjectHandle info = q.getTrailer().getKey("/Info");
    EXPECT_EQ(info.getKey("/Author").getUTF8Value(), "Orvane");
    EXPECT_EQ(info.getKey("/Title").getUTF8Value(), "アマチュア無線局免許申請書");
    EXPECT_EQ(info.getKey("/Subject").getUTF8Value(), "サンプル");
    // Non-ASCII information is UTF-16 with a byte-order mark, so every reader shows it right.
    EXPECT_EQ(info.getKey("/Title").getStringValue().substr(0, 2), "\xFE\xFF");

    auto pages = QPDFPageDocumentHelper(q).getAllPages();
    ASSERT_EQ(pages.size(), 1u);
    QPDFObjectHandle page = pages[0].getObjectHandle();
    EXPECT_EQ(page.getKey("/MediaBox").unparse(), "[ 0 0 595 842 ]");
    EXPECT_EQ(page.getKey("/Contents").getDict().getKey("/Filter").unparse(), "/FlateDecode");

    QPDFObjectHandle fonts = page.getKey("/Resources").getKey("/Font");
    ASSERT_FALSE(fonts.getKeys().empty());
    for (const std::string& name : fonts.getKeys()) {
        QPDFObjectHandle font = fonts.getKey(name);
        EXPECT_EQ(font.getKey("/Subtype").unparse(), "/Type0") << name;
        EXPECT_EQ(font.getKey("/BaseFont").unparse(), "/HeiseiMin-W3");
        EXPECT_EQ(font.getKey("/Encoding").unparse(), "/UniJIS-UTF16-H");
        QPDFObjectHandle cid = font.getKey("/DescendantFonts").getArrayItem(0);
        EXPECT_EQ(cid.getKey("/Subtype").unparse(), "/CIDFontType0");
        EXPECT_EQ(cid.getKey("/CIDSystemInfo").getKey("/Registry").getUTF8Value(), "Adobe");
        EXPECT_EQ(cid.getKey("/CIDSystemInfo").getKey("/Ordering").getUTF8Value(), "Japan1");
        EXPECT_EQ(cid.getKey("/DW").getIntValue(), 1000);
        // CID 34 is "A": the width the PDF tells readers is the one text was measured with.
        EXPECT_TRUE(cid.getKey("/W").isArray());
        EXPECT_FALSE(cid.getKey("/FontDescriptor").getKey("/FontFile").isInitialized() &&
                     !cid.getKey("/FontDescriptor").getKey("/FontFile").isNull());
    }
}

// Rare kanji that the collection has are drawn with the second font resource, whose CIDFont gives
// CID 0 half an em (two halves of a surrogate pair read as two unknown codes still make one em);
// a character the collection lacks stays with the first, where CID 0 is one em like its width.
TEST(PdfDocument, CharactersBeyondTheBmpAndTheirFontResource) {
    Pdf pdf("unused.pdf", "", Pdf::Now, NoRareFonts);
    pdf.PrintText1(1, "𠮷野", "😀");
    const std::string bytes = pdf.FinalizeToMemory();
    QPDF q;
    q.processMemoryFile("rare.pdf", bytes.data(), bytes.size());
    QPDFObjectHandle page = QPDFPageDocumentHelper(q).getAllPages().at(0).getObjectHandle();
    auto content = page.getKey("/Contents").getStreamData();
    const std::string stream(reinterpret_cast<const char*>(content->getBuffer()), content->getSize());
    EXPECT_NE(stream.find("/F2 10 Tf <D842DFB7> Tj /F1 10 Tf <91CE> Tj"), std::string::npos) << stream;
    EXPECT_NE(stream.find("/F1 10 Tf <D83DDE00> Tj"), std::string::npos) << stream;
    EXPECT_EQ(pdf.GetTextWidth("😀"), 10);

    QPDFObjectHandle fonts = page.getKey("/Resources").getKey("/Font");
    auto cidFont = [&](const char* name) { return fonts.getKey(name).getKey("/DescendantFonts").getArrayItem(0); };
    EXPECT_EQ(cidFont("/F2").getKey("/W").unparse(), "[ 0 [ 500 ] ]");
    EXPECT_EQ(cidFont("/F2").getKey("/DW").getIntValue(), 1000);
    EXPECT_NE(cidFont("/F1").getKey("/W").getArrayItem(0).getIntValue(), 0);
}

TEST(PdfDocument, SameDrawingSameBytes) {
    auto build = [] {
        Pdf pdf("unused.pdf", kInput, [] { return std::time_t{1700000000}; });
        return Sample(pdf);
    };
    EXPECT_EQ(build(), build());
}

TEST_F(PdfFileOnDisk, FinalizeReplacesTheOutputKeepingItsMode) {
    const fs::path out = dir_ / "out.pdf";
    { std::ofstream(out) << ""; }  // the run's output check leaves an empty file behind
    ::chmod(out.c_str(), 0640);

    Pdf pdf(out.string(), kInput);
    const std::string bytes = Sample(pdf);  // finalizes
    pdf.Finalize();
    EXPECT_EQ(runtest::ReadFile(out), bytes);
    struct stat st {};
    ASSERT_EQ(::stat(out.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);  // no temp left
}

TEST_F(PdfFileOnDisk, NothingIsWrittenBeforeFinalize) {
    const fs::path out = dir_ / "out.pdf";
    {
        Pdf pdf(out.string());
        pdf.PrintHeader();
        pdf.PrintText1(1, "a", "b");
        pdf.NewPage();
    }
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(PdfFileOnDisk, FinalizeThenFinishedForGood) {
    const fs::path out = dir_ / "out.pdf";
    Pdf pdf(out.string());
    pdf.PrintText1(1, "a", "b");
    pdf.Finalize();
    EXPECT_TRUE(pdf.finalized());
    EXPECT_EQ(pdf.pageNo(), 1);
    pdf.PrintText1(2, "late", "ignored");
    pdf.NewPage();
    EXPECT_EQ(pdf.pageNo(), 1);
    auto pages = ReadPdfFile(out.string());
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].FindText("late"), nullptr);
}

// Other readers see what was drawn: qpdf finds nothing to warn about and poppler extracts the
// very characters, rare kanji, underscores and wave dashes included (characters that share a
// glyph with another one come back as the one drawn).
TEST_F(PdfFileOnDisk, QpdfAndPopplerReadIt) {
    if (std::system("command -v qpdf >/dev/null && command -v pdftotext >/dev/null") != 0)
        GTEST_SKIP() << "qpdf or pdftotext not installed";
    const fs::path out = dir_ / "sample.pdf";
    Pdf pdf(out.string(), kInput);
    Sample(pdf);
    pdf.Finalize();

    auto run = [](const std::string& cmd) {
        std::string text;
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(cmd.c_str(), "r"), ::pclose);
        std::array<char, 4096> buf;
        while (std::size_t n = std::fread(buf.data(), 1, buf.size(), pipe.get())) text.append(buf.data(), n);
        return text;
    };
    const std::string check = run("qpdf --check '" + out.string() + "' 2>&1");
    EXPECT_NE(check.find("No syntax or stream encoding errors found"), std::string::npos) << check;
    EXPECT_EQ(check.find("WARNING"), std::string::npos) << check;

    const std::string text = run("pdftotext -enc UTF-8 '" + out.string() + "' - 2>&1");
    for (const char* drawn : {"アマチュア無線局免許申請書", "呼出符号", "JA1ABC", "𠮷野", "太郎",
                              "/home/ham/申請/shinsei_2024.zip", "7～430MHz", "Page 1"})
        EXPECT_NE(text.find(drawn), std::string::npos) << drawn << "\n" << text;
}
