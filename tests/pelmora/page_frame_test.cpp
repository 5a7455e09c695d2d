// Header and footer on every page, page numbers, the header's file name and time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>

#include "draw.h"

using pelmora::kBlack;
using pelmora::kRed;
using pelmora::Pdf;

namespace {

// 2024-03-05 07:08:09 UTC: zero padding shows in every field.
constexpr std::time_t kFixedTime = 1709622489;

class HeaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        savedTz_ = tz ? std::optional<std::string>(tz) : std::nullopt;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override {
        if (savedTz_)
            setenv("TZ", savedTz_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // The header texts of the only page, left to right.
    static std::vector<DrawnText> Header(const std::string& fileName) {
        Pdf pdf("/nonexistent/never-written.pdf", fileName, [] { return kFixedTime; });
        pdf.PrintHeader();
        const std::vector<DrawnPage> pages = ReadPdfContent(pdf.FinalizeToMemory());
        std::vector<DrawnText> header;
        for (const auto& t : pages.at(0).texts)
            if (t.y == Pdf::HEADER_Y) header.push_back(t);
        return header;
    }

private:
    std::optional<std::string> savedTz_;
};

// n characters: the digits 0-9 repeated, with multi-byte characters among them so that counting
// bytes would cut elsewhere.
std::string Name(std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i)
        s += i == 5 ? "関" : i == 20 ? "申" : i == 30 ? "𠮷" : std::string(1, '0' + i % 10);
    return s;
}

}  // namespace

TEST_F(HeaderTest, FileNameAndTime) {
    auto header = Header("C:\\申請\\shinsei.zip");
    ASSERT_EQ(header.size(), 2u);
    EXPECT_EQ(header[0].text, "C:\\申請\\shinsei.zip");
    EXPECT_EQ(header[0].x, 56);
    EXPECT_EQ(header[1].text, "2024-03-05 07:08:09");
    EXPECT_NEAR(header[1].x + Pdf::GetTextWidth(header[1].text), 542, 1e-6);
}

TEST_F(HeaderTest, LongFileNamesAreShortenedByCharacters) {
    const std::string seventy = Name(70);
    EXPECT_EQ(Header(seventy).at(0).text, seventy);

    const std::string seventyOne = Name(71);
    const std::string shown = Header(seventyOne).at(0).text;
    // First 13 characters, "....", the last 50 (all that follows 申, the 21st).
    EXPECT_EQ(shown, "01234関6789012...." + seventyOne.substr(seventyOne.find("申") + std::string("申").size()));
}

TEST_F(HeaderTest, EmptyFileNameLeavesOnlyTheTime) {
    auto header = Header("");
    ASSERT_EQ(header.size(), 1u);
    EXPECT_EQ(header[0].text, "2024-03-05 07:08:09");
}

TEST(PageFrame, PagesAreNumberedAndFramed) {
    Pdf pdf("/nonexistent/never-written.pdf", "in.zip");
    pdf.PrintHeader();
    EXPECT_EQ(pdf.pageNo(), 0);
    pdf.NewPage();
    EXPECT_EQ(pdf.pageNo(), 1);
    pdf.NewPage();
    std::vector<DrawnPage> pages = ReadPdfContent(pdf.FinalizeToMemory());
    EXPECT_EQ(pdf.pageNo(), 3);
    ASSERT_EQ(pages.size(), 3u);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const std::string footer = "-  Page " + std::to_string(i + 1) + "  -";
        const DrawnText* f = pages[i].FindText(footer);
        ASSERT_NE(f, nullptr) << footer;
        EXPECT_EQ(f->y, 820);
        EXPECT_NEAR(f->x + Pdf::GetTextWidth(footer) / 2, 297, 1e-6);
        const DrawnText* h = pages[i].FindText("in.zip");
        ASSERT_NE(h, nullptr) << i;
        EXPECT_EQ(h->y, 40);
        EXPECT_EQ(pages[i].texts.size(), 3u);
    }
}

TEST(PageFrame, RedEndsWithItsRow) {
    // A red row is the last red drawing, on its page and on the next one, whose rules keep the
    // document's line width.
    std::vector<DrawnPage> pages = Draw([](Pdf& pdf) {
        pdf.PrintText1(1, "赤", "", false, false, true, kRed);
        pdf.PrintText3(2, "後", "", "", "", true);
        pdf.NewPage();
        pdf.PrintText3(1, "黒", "", "", "", true);
    });
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].FindText("赤")->fill, kRed);
    EXPECT_EQ(pages[0].FindText("後")->fill, kBlack);
    EXPECT_EQ(pages[0].lines.at(0).stroke, kBlack);
    EXPECT_EQ(pages[1].FindText("黒")->fill, kBlack);
    EXPECT_EQ(pages[1].lines.at(0).stroke, kBlack);
    EXPECT_EQ(pages[1].lines.at(0).width, 0.5);
}
