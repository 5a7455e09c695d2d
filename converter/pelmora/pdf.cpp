// Placeholder until the page writer lands: draws nothing, writes nothing.
#include "pdf.h"

struct Pdf::Impl {
    bool finalized = false;
};

Pdf::Pdf(std::string outputPath) : impl_(std::make_unique<Impl>()), outputPath_(std::move(outputPath)) {
    pageWidth = PAGE_SIZE.x - PAGE_MARGIN.left - PAGE_MARGIN.right;
    pageHeight = PAGE_SIZE.y - PAGE_MARGIN.top - PAGE_MARGIN.bottom;
    pageCenterX = pageWidth / 2 + PAGE_MARGIN.left;
    maxRowsCount = pageHeight / ROW_HEIGHT;
    LinePos = {PAGE_MARGIN.left, PAGE_MARGIN.left + pageWidth};
}
Pdf::~Pdf() = default;
void Pdf::NewPage() {}
void Pdf::Finalize() { impl_->finalized = true; }
std::string Pdf::FinalizeToMemory() { impl_->finalized = true; return {}; }
bool Pdf::finalized() const { return impl_->finalized; }
double Pdf::GetTextWidth(std::string_view) const { return 0; }
int Pdf::PosY(int rowNo) const { return ROW_HEIGHT * rowNo + PAGE_MARGIN.top - TEXT_ROW_MARGIN; }
void Pdf::ChangeColor() { textColor = kBlack; }
void Pdf::PrintText0(int, int, std::string_view) {}
void Pdf::PrintText1(int, std::string_view, std::string_view, bool, bool) {}
void Pdf::PrintText2(int, std::string_view, std::string_view, std::string_view, bool, bool, bool) {}
void Pdf::PrintText3(int, std::string_view, std::string_view, std::string_view, std::string_view, bool, bool, bool) {}
void Pdf::PrintText4(int, std::string_view, std::string_view, bool) {}
void Pdf::PrintHeader() {}
void Pdf::PrintFooter() { ++pageNo; }
void Pdf::DrowHorizontalLine(int, bool, bool) {}
void Pdf::DrowRectangle(double, double) {}
void Pdf::DrowVerticalLine(const int*, size_t, double, double) {}
void Pdf::DrowVerticalLine1(int, int) {}
void Pdf::DrowVerticalLine2(int, int) {}
std::vector<std::string> SplitText(const Pdf&, std::string_view, double) { return {""}; }
