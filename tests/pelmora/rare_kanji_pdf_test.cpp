// Rare kanji in the written file: drawn from an embedded subset when a font of ours has them, with
// codes that are the subset's CIDs in code-point order and a map back to the characters; and a
// file that draws none, or none that a usable font has, byte for byte what it is without fonts.
#define POINTERHOLDER_TRANSITION 4
#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <functional>

#include "draw.h"
#include "font_builder.h"
#include "truetype_subset.h"

namespace {

using pelmora::Pdf;
using pelmora::RareFontSource;

// The fonts the page writer is given: a function without state, so they are set here first.
std::vector<std::string> gFonts;
std::vector<RareFontSource> Fonts() {
    std::vector<RareFontSource> out;
    for (std::size_t i = 0; i < gFonts.size(); ++i)
        out.push_back({"Rare" + std::to_string(i), std::make_unique<pelmora::MemoryFontBytes>(gFonts[i])});
    return out;
}

std::string Written(const std::vector<std::string>& fonts, const std::function<void(Pdf&)>& draw) {
    gFonts = fonts;
    Pdf pdf(
        "unused.pdf", "申請.xml", [] { return std::time_t{1700000000}; }, Fonts);
    pdf.PrintHeader();
    draw(pdf);
    return pdf.FinalizeToMemory();
}

std::string StreamData(QPDFObjectHandle stream) {
    auto data = stream.getStreamData();
    return {reinterpret_cast<const char*>(data->getBuffer()), data->getSize()};
}

TEST(RareKanjiInThePdf, EmbedsASubsetWhoseCidsAreTheCharactersInCodePointOrder) {
    const fontfixture::Font font = fontfixture::TwoKanji();
    // 𩸽 (U+29E3D) drawn first, 𠮷 (U+20BB7) after: the codes follow the code points all the same.
    const std::string bytes = Written({font.Bytes()}, [](Pdf& pdf) {
        pdf.PrintText1(1, "氏名", "𩸽子");
        pdf.PrintText1(2, "", "𠮷野𩸽");
    });
    QPDF q;
    q.processMemoryFile("rare.pdf", bytes.data(), bytes.size());
    QPDFObjectHandle page = QPDFPageDocumentHelper(q).getAllPages().at(0).getObjectHandle();
    const std::string content = StreamData(page.getKey("/Contents"));
    EXPECT_NE(content.find("/F3 10 Tf <0002> Tj /F1 10 Tf <5B50> Tj"), std::string::npos) << content;
    EXPECT_NE(content.find("/F3 10 Tf <0001> Tj /F1 10 Tf <91CE> Tj /F3 10 Tf <0002> Tj"), std::string::npos)
        << content;

    QPDFObjectHandle type0 = page.getKey("/Resources").getKey("/Font").getKey("/F3");
    EXPECT_EQ(type0.getKey("/Subtype").unparse(), "/Type0");
    EXPECT_EQ(type0.getKey("/Encoding").unparse(), "/Identity-H");
    const std::string name = type0.getKey("/BaseFont").getName();
    ASSERT_EQ(name.size(), 1 + 7 + 5u) << name;  // "/ABCDEF+Rare0": a subset tag and the source's name
    EXPECT_EQ(name.substr(7), "+Rare0");
    QPDFObjectHandle cid = type0.getKey("/DescendantFonts").getArrayItem(0);
    EXPECT_EQ(cid.getKey("/Subtype").unparse(), "/CIDFontType2");
    EXPECT_EQ(cid.getKey("/CIDToGIDMap").unparse(), "/Identity");
    EXPECT_EQ(cid.getKey("/DW").getIntValue(), 1000);
    EXPECT_EQ(cid.getKey("/CIDSystemInfo").getKey("/Ordering").getUTF8Value(), "Identity");
    QPDFObjectHandle descriptor = cid.getKey("/FontDescriptor");
    EXPECT_EQ(descriptor.getKey("/FontName").getName(), name);
    EXPECT_EQ(descriptor.getKey("/Ascent").getIntValue(), 880);
    EXPECT_EQ(descriptor.getKey("/Descent").getIntValue(), -120);
    EXPECT_EQ(descriptor.getKey("/FontBBox").unparse(), "[ 0 0 950 950 ]");

    // The font file: the missing glyph, then 𠮷 and 𩸽, written as the subsetter writes them.
    pelmora::TrueTypeFont source(std::make_unique<pelmora::MemoryFontBytes>(font.Bytes()));
    const std::string subset =
        pelmora::WriteSubset({1000, 880, -120, {*source.Glyph(0), *source.Glyph(1), *source.Glyph(2)}});
    QPDFObjectHandle file = descriptor.getKey("/FontFile2");
    EXPECT_EQ(StreamData(file), subset);
    EXPECT_EQ(file.getDict().getKey("/Length1").getIntValue(), static_cast<long long>(subset.size()));

    const std::string toUnicode = StreamData(type0.getKey("/ToUnicode"));
    EXPECT_NE(toUnicode.find("2 beginbfchar\n<0001> <D842DFB7>\n<0002> <D867DE3D>\nendbfchar"), std::string::npos)
        << toUnicode;

    // Read back as text, the rows say what was drawn.
    const DrawnPage drawn = ReadPdfContent(bytes).at(0);
    ASSERT_TRUE(drawn.FindText("𩸽子"));
    ASSERT_TRUE(drawn.FindText("𠮷野𩸽"));
    EXPECT_EQ(drawn.FindText("𠮷野𩸽")->x, Pdf::textPos1[1]);
}

TEST(RareKanjiInThePdf, EachFontHasItsOwnSubsetAndOneRowSwitchesBetweenThem) {
    fontfixture::Font first = fontfixture::TwoKanji(), second = fontfixture::TwoKanji();
    first.characters.erase(0x29E3D);
    const std::string bytes = Written({first.Bytes(), second.Bytes()}, [](Pdf& pdf) { pdf.PrintText1(1, "𠮷𩸽野"); });
    QPDF q;
    q.processMemoryFile("two.pdf", bytes.data(), bytes.size());
    QPDFObjectHandle page = QPDFPageDocumentHelper(q).getAllPages().at(0).getObjectHandle();
    EXPECT_NE(StreamData(page.getKey("/Contents")).find("/F3 10 Tf <0001> Tj /F4 10 Tf <0001> Tj /F1 10 Tf <91CE> Tj"),
              std::string::npos);
    QPDFObjectHandle fonts = page.getKey("/Resources").getKey("/Font");
    EXPECT_EQ(fonts.getKeys(), (std::set<std::string>{"/F1", "/F2", "/F3", "/F4"}));
    EXPECT_NE(fonts.getKey("/F3").getKey("/BaseFont").getName(), fonts.getKey("/F4").getKey("/BaseFont").getName());
}

// What the fonts could be, and what a document could draw: whenever nothing is drawn from an
// embedded subset, the file is the one written without fonts.
TEST(RareKanjiInThePdf, WithoutRareKanjiOrAUsableFontTheFileIsAsWithoutFonts) {
    const std::string good = fontfixture::TwoKanji().Bytes();
    fontfixture::Font broken = fontfixture::TwoKanji();
    broken.glyphs[1].data.resize(18);
    const std::pair<const char*, std::vector<std::string>> kFonts[] = {
        {"no font", {}},
        {"a file that is no font", {"PK\x03\x04 not a font"}},
        {"a font cut short", {good.substr(0, good.size() / 3)}},
        {"a glyph cut short", {broken.Bytes()}},
        {"a font without these characters", {good}},
    };
    const std::pair<const char*, std::function<void(Pdf&)>> kDrawings[] = {
        {"the BMP only", [](Pdf& pdf) { pdf.PrintText1(1, "氏名", "吉野　太郎 ～_-"); }},
        {"a rare kanji the named font has", [](Pdf& pdf) { pdf.PrintText1(1, "氏名", "𪚲野"); }},
        {"a character nobody has", [](Pdf& pdf) { pdf.PrintText1(1, "氏名", "😀"); }},
    };
    for (const auto& [drawing, draw] : kDrawings) {
        const std::string without = Written({}, draw);
        for (const auto& [fonts, files] : kFonts) {
            SCOPED_TRACE(std::string(drawing) + ", " + fonts);
            EXPECT_TRUE(Written(files, draw) == without);
        }
    }
    // A font whose glyph turns out broken is asked no more: what it gave before stays embedded, the
    // broken character and those after it go to the named font.
    fontfixture::Font half = fontfixture::TwoKanji();
    half.glyphs[2].data.resize(18);
    half.characters[0x2000B] = 1;
    const std::string mixed = Written({half.Bytes()}, [](Pdf& pdf) { pdf.PrintText1(1, "𠮷𩸽𠀋𠮷"); });
    QPDF q;
    q.processMemoryFile("mixed.pdf", mixed.data(), mixed.size());
    const std::string content =
        StreamData(QPDFPageDocumentHelper(q).getAllPages().at(0).getObjectHandle().getKey("/Contents"));
    EXPECT_NE(content.find("/F3 10 Tf <0001> Tj /F2 10 Tf <D867DE3DD840DC0B> Tj /F3 10 Tf <0001> Tj"),
              std::string::npos)
        << content;
}

}  // namespace
