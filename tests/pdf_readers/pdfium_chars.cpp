// PDFium through Qt's QPdfDocument: the page text, and a selection box for any stretch of it.
#include <QPdfDocument>
#include <QPdfSelection>
#include <QString>

#include <stdexcept>

#include "reader_chars.h"

namespace {

// PDFium reads without a Qt application object; QPdfDocument loads a local file at once.
void Load(QPdfDocument& doc, const std::string& pdf) {
    if (doc.load(QString::fromStdString(pdf)) != QPdfDocument::Error::None)
        throw std::runtime_error("PDFium cannot open " + pdf);
}

}  // namespace

std::vector<std::string> PdfiumText(const std::string& pdf) {
    QPdfDocument doc;
    Load(doc, pdf);
    std::vector<std::string> pages;
    for (int p = 0; p < doc.pageCount(); ++p) pages.push_back(doc.getAllText(p).text().toStdString());
    return pages;
}

std::vector<std::vector<PlacedChar>> PdfiumCharsAfterBeyondBmp(const std::string& pdf) {
    QPdfDocument doc;
    Load(doc, pdf);
    std::vector<std::vector<PlacedChar>> pages;
    for (int p = 0; p < doc.pageCount(); ++p) {
        const QString text = doc.getAllText(p).text();
        std::vector<PlacedChar> after;
        // Text indices are UTF-16 units, as PDFium counts characters here.
        for (qsizetype i = 0; i + 2 < text.size(); ++i) {
            if (!text[i].isHighSurrogate() || !text[i + 1].isLowSurrogate()) continue;
            const qsizetype next = i + 2;
            const int units = text[next].isHighSurrogate() ? 2 : 1;
            const QPdfSelection box = doc.getSelectionAtIndex(p, static_cast<int>(next), units);
            const QString shown = text.mid(next, units);
            if (box.text() != shown)
                throw std::runtime_error("PDFium's selection at " + std::to_string(next) + " holds [" +
                                         box.text().toStdString() + "], not [" + shown.toStdString() + "]");
            after.push_back({shown.toUcs4().value(0), box.boundingRectangle().x(), box.boundingRectangle().y()});
        }
        pages.push_back(std::move(after));
    }
    return pages;
}
