// Placeholder until the page writer lands.
#include "pdf_content.h"

int DrawnText::row() const { return static_cast<int>((y - 67) / 18 + (y >= 67 ? 0.5 : -0.5)); }
std::vector<DrawnText> DrawnPage::RowTexts(int) const { return {}; }
const DrawnText* DrawnPage::FindText(const std::string&) const { return nullptr; }
std::vector<DrawnPage> ReadPdfContent(const std::string&) { return {}; }
std::vector<DrawnPage> ReadPdfFile(const std::string&) { return {}; }
