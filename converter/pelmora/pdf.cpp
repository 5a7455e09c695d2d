// The page writer: geometry, header and footer, the row primitives. Each page is kept as its
// content stream in the top-down coordinates of the forms, turned into PDF user space (origin
// at the bottom left) here, so text stays upright without a page transform.
#include "pdf.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "atomic_file.h"
#include "embedded_font.h"
#include "font_runs.h"
#include "heiseimin_widths.h"
#include "pdf_document.h"
#include "text_codec.h"
#include "timestamp.h"
#include "utf8.h"

namespace pelmora {
namespace {

enum class Align { Left, Right, Center };

// Shortest decimal form, three places at most: widths are hundredths of a point, halves of
// them for centred text. Written by hand from thousandths: this runs for every number of every
// page, and the general conversion cost several times as much.
void AppendNumber(std::string& out, double v) {
    long long milli = std::llround(v * 1000);
    if (milli < 0) {
        out += '-';
        milli = -milli;
    }
    out += std::to_string(milli / 1000);
    if (int frac = static_cast<int>(milli % 1000)) {
        char digits[4] = {'.', static_cast<char>('0' + frac / 100), static_cast<char>('0' + frac / 10 % 10),
                          static_cast<char>('0' + frac % 10)};
        int n = 4;
        while (digits[n - 1] == '0') --n;
        out.append(digits, n);
    }
    out += ' ';
}

}  // namespace

struct Pdf::Impl {
    Impl(std::string outputPath, std::string fileName, Clock clock, RareFonts::Sources rareFonts)
        : outputPath(std::move(outputPath)), fileName(std::move(fileName)), clock(std::move(clock)), rare(rareFonts) {}

    const std::string outputPath;  // "" for a document kept in memory
    const std::string fileName;    // shown in every header
    const Clock clock;
    int pageNo = 0;                  // pages finished
    std::vector<std::string> pages;  // finished content streams
    std::string page;                // the page being drawn
    Color fill = kBlack, stroke = kBlack;
    bool finalized = false;
    std::string bytes;  // the written document, once finalized
    BmpSet drawn;       // the characters the first font resource must map back to text
    // Rare kanji drawn from embedded subsets. Their codes are known only once the whole document is
    // drawn (a subset's characters in code-point order), so each is written as four placeholder
    // digits and filled in at the end.
    RareFonts rare;
    struct RareCode {
        std::size_t page, at, font;
        char32_t cp;
    };
    std::vector<RareCode> rareCodes;

    // The font resource a character is drawn with: 0 the first (the BMP, and characters no font
    // has), 1 the second (rare kanji of the named font), 2 and up an embedded subset.
    int FontOf(char32_t cp) {
        if (cp <= 0xFFFF) return 0;
        if (auto font = rare.Use(cp)) return 2 + static_cast<int>(*font);
        return HeiseiMinMapsBeyondBmp(cp) ? 1 : 0;
    }

    void FillRareCodes() {
        for (const RareCode& c : rareCodes) pages[c.page].replace(c.at, 4, EmbeddedCode(rare.Subsets()[c.font], c.cp));
    }

    // A fresh page starts from the reader's defaults: black, line width 1.
    void StartPage() {
        page.clear();
        fill = stroke = kBlack;
        AppendNumber(page, LINE_WIDTH);
        page += "w\n";
    }

    void SetColors(const Color& c) {
        if (!(fill == c)) {
            AppendNumber(page, c.r), AppendNumber(page, c.g), AppendNumber(page, c.b);
            page += "rg\n";
            fill = c;
        }
        if (!(stroke == c)) {
            AppendNumber(page, c.r), AppendNumber(page, c.g), AppendNumber(page, c.b);
            page += "RG\n";
            stroke = c;
        }
    }

    void Text(double x, double y, std::string_view text, Align align) {
        if (text.empty()) return;
        double width = GetTextWidth(text);
        if (align == Align::Right) x -= width;
        if (align == Align::Center) x -= width / 2;
        // One text object each, at an absolute position: the runs that follow flow on from the
        // first, rare characters switching to the second font resource.
        page += "BT ";
        AppendNumber(page, x), AppendNumber(page, PAGE_SIZE.y - y);
        page += "Td";
        for (const FontRun& run : FontRuns(text, [this](char32_t cp) { return FontOf(cp); })) {
            page += ' ';
            page += FontResource(run.font);
            page += ' ';
            AppendNumber(page, FONT_SIZE);
            page += "Tf <";
            if (run.font < 2) {
                page += Utf16BeHex(run.text);
            } else {
                for (std::size_t pos = 0; pos < run.text.size(); page += "0000")
                    rareCodes.push_back({pages.size(), page.size(), static_cast<std::size_t>(run.font - 2),
                                         utf8::NextCodePoint(run.text, pos)});
            }
            page += "> Tj";
        }
        page += " ET\n";
        for (std::size_t pos = 0; pos < text.size();)
            if (char32_t cp = utf8::NextCodePoint(text, pos); cp <= 0xFFFF) drawn.set(cp);
    }

    void Line(double x1, double y1, double x2, double y2) {
        AppendNumber(page, x1), AppendNumber(page, PAGE_SIZE.y - y1);
        page += "m ";
        AppendNumber(page, x2), AppendNumber(page, PAGE_SIZE.y - y2);
        page += "l S\n";
    }

    void Rect(double x1, double y1, double x2, double y2) {
        double top = std::min(y1, y2), bottom = std::max(y1, y2);
        AppendNumber(page, std::min(x1, x2)), AppendNumber(page, PAGE_SIZE.y - bottom);
        AppendNumber(page, std::abs(x2 - x1)), AppendNumber(page, bottom - top);
        page += "re S\n";
    }
};

Pdf::Pdf(std::string outputPath, std::string fileName, Clock clock, RareFonts::Sources rareFonts)
    : impl_(std::make_unique<Impl>(std::move(outputPath), std::move(fileName), std::move(clock), rareFonts)) {
    impl_->StartPage();
}

Pdf::~Pdf() = default;

void Pdf::NewPage() {
    if (impl_->finalized) return;
    PrintFooter();
    impl_->pages.push_back(std::move(impl_->page));
    impl_->StartPage();
    PrintHeader();
}

std::string Pdf::FinalizeToMemory() {
    if (!impl_->finalized) {
        PrintFooter();
        impl_->pages.push_back(std::move(impl_->page));
        impl_->page.clear();
        impl_->finalized = true;
        impl_->FillRareCodes();
        impl_->bytes = WriteDocument(impl_->pages, impl_->drawn, impl_->rare.Subsets(), impl_->clock());
    }
    return impl_->bytes;
}

void Pdf::Finalize() {
    // Without an output name (conversions held in memory) the document stays here, for
    // FinalizeToMemory to hand out.
    if (impl_->outputPath.empty()) {
        FinalizeToMemory();
        return;
    }
    // Through a temporary file renamed over the output: a reader never sees half a PDF. Not flushed
    // to disk: that cost about 1.1 ms a run here (a quarter of a whole conversion), and a PDF lost
    // to a power cut is made again from the application, which the run never changes.
    files::ReplaceFile(impl_->outputPath, FinalizeToMemory(), files::Flush::No);
}

bool Pdf::finalized() const { return impl_->finalized; }

int Pdf::pageNo() const { return impl_->pageNo; }

double Pdf::GetTextWidth(std::string_view text) { return HeiseiMinTextUnits(text) * FONT_SIZE / 1000.0; }

int Pdf::PosY(int rowNo) { return ROW_HEIGHT * rowNo + PAGE_MARGIN.top - TEXT_ROW_MARGIN; }

void Pdf::PrintText0(int rowNo, std::string_view text, bool printing) {
    if (!printing) return;
    impl_->Text(pageCenterX, PosY(rowNo), text, Align::Center);
}

void Pdf::PrintText1(int rowNo, std::string_view text1, std::string_view text2, bool upper, bool lower, bool printing,
                     Color color) {
    if (!printing) return;
    const int y = PosY(rowNo);
    impl_->SetColors(color);
    impl_->Text(textPos1[0], y, text1, Align::Left);
    impl_->Text(textPos1[1], y, text2, Align::Left);
    impl_->SetColors(kBlack);
    DrowHorizontalLine(rowNo, upper, lower);
}

void Pdf::PrintText2(int rowNo, std::string_view text1, std::string_view text2, std::string_view text3, bool upper,
                     bool lower, bool printing) {
    if (!printing) return;
    const int y = PosY(rowNo);
    impl_->Text(textPos2[0], y, "装置の区別", Align::Left);
    impl_->Text(textPos2[1], y, text1, Align::Left);
    impl_->Text(textPos2[2], y, "変更の種別", Align::Left);
    // The change kind is what the reader looks for in a unit: it stands out in red.
    if (!text2.empty()) impl_->SetColors(kRed);
    impl_->Text(textPos2[3], y, text2, Align::Left);
    impl_->SetColors(kBlack);
    impl_->Text(textPos2[4], y, "技術基準適合証明書番号", Align::Left);
    impl_->Text(textPos2[5], y, text3, Align::Left);
    DrowHorizontalLine(rowNo, upper, lower);
}

void Pdf::PrintText3(int rowNo, std::string_view text1, std::string_view text2, std::string_view text3,
                     std::string_view text4, bool upper, bool lower, bool printing) {
    if (!printing) return;
    const int y = PosY(rowNo);
    impl_->Text(textPos3[0], y, text1, Align::Left);
    impl_->Text(textPos3[1], y, text2, Align::Left);
    impl_->Text(textPos3[2], y, text3, Align::Left);
    impl_->Text(textPos3[3], y, text4, Align::Left);
    DrowHorizontalLine(rowNo, upper, lower);
}

void Pdf::PrintText4(int rowNo, std::string_view text1, std::string_view text2, bool printing) {
    if (!printing) return;
    std::string note(text1);
    if (!text2.empty()) {
        note += '(';
        note += text2;
        note += ')';
    }
    impl_->Text(LinePos[1], PosY(rowNo), note, Align::Right);
}

void Pdf::PrintHeader() {
    // Long paths keep their start and, more telling, their end.
    const std::string& fileName = impl_->fileName;
    std::string shown = fileName;
    if (CodePointCount(fileName) > 70)
        shown = std::string(FirstCodePoints(fileName, 13)) + "...." + std::string(LastCodePoints(fileName, 50));
    impl_->Text(textPos1[0], HEADER_Y, shown, Align::Left);

    const timestamp::Moment now = timestamp::ForStamp(impl_->clock());
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &now.fields);
    impl_->Text(LinePos[1], HEADER_Y, stamp, Align::Right);
}

void Pdf::PrintFooter() {
    if (impl_->finalized) return;  // the last page has its footer already
    ++impl_->pageNo;
    impl_->Text(PAGE_SIZE.x / 2, FOOTER_Y, "-  Page " + std::to_string(impl_->pageNo) + "  -", Align::Center);
}

void Pdf::DrowHorizontalLine(int rowNo, bool upper, bool lower) {
    if (upper) {
        const int y = ROW_HEIGHT * (rowNo - 1) + PAGE_MARGIN.top;
        impl_->Line(LinePos[0], y, LinePos[1], y);
    }
    if (lower) {
        const int y = ROW_HEIGHT * rowNo + PAGE_MARGIN.top;
        impl_->Line(LinePos[0], y, LinePos[1], y);
    }
}

void Pdf::DrowRectangle(double y1, double y2) {
    if (y1 == y2) return;
    impl_->Rect(LinePos[0], y1, LinePos[1], y2);
}

void Pdf::DrowVerticalLine(std::span<const Column> columns, double y1, double y2) {
    if (y1 == y2) return;  // a frame of no rows: nothing to show
    for (const Column& column : columns)
        if (column.ruled) impl_->Line(column.x + PAGE_MARGIN.left, y1, column.x + PAGE_MARGIN.left, y2);
    DrowRectangle(y1, y2);
}

void Pdf::DrowVerticalLine1(int rowNo, int rowLines) {
    const int y1 = ROW_HEIGHT * (rowNo - 1) + PAGE_MARGIN.top;
    DrowVerticalLine(VERTICAL_LINE_1, y1, y1 + ROW_HEIGHT * rowLines);
}

void Pdf::DrowVerticalLine2(int rowNo) {
    const int y1 = ROW_HEIGHT * (rowNo - 1) + PAGE_MARGIN.top;
    DrowVerticalLine(VERTICAL_LINE_2, y1, y1 + ROW_HEIGHT);
}

}  // namespace pelmora
