// PDFium through Qt's QPdfDocument: the page text, a selection box for any stretch of it, and the
// page drawn.
#include <QImage>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QString>

#include <stdexcept>

#include "reader_chars.h"

namespace {

// PDFium reads without a Qt application object; QPdfDocument loads a local file at once.
void Load(QPdfDocument& doc, const std::string& pdf) {
    // Any result other than Error::None throws with the path, so every caller below either has a
    // loaded document or never reaches its own loop.
    if (doc.load(QString::fromStdString(pdf)) != QPdfDocument::Error::None)
        throw std::runtime_error("PDFium cannot open " + pdf);
}

}  // namespace

// Returns one string per page in page order, each page's full text converted to UTF-8.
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
            // When the follower is itself a rare character, both its surrogate units are selected.
            // For example, with two rare kanji side by side, the second pair's two units form the
            // selection.
            const int units = text[next].isHighSurrogate() ? 2 : 1;
            const QPdfSelection box = doc.getSelectionAtIndex(p, static_cast<int>(next), units);
            const QString shown = text.mid(next, units);
            // The selection's own text must equal the slice taken from the page text; otherwise
            // index and character counting disagree, and the test throws rather than record a
            // wrong box.
            if (box.text() != shown)
                throw std::runtime_error("PDFium's selection at " + std::to_string(next) + " holds [" +
                                         box.text().toStdString() + "], not [" + shown.toStdString() + "]");
            // toUcs4().value(0) turns the one or two units into a single code point, and x and y
            // are the selection's bounding rectangle's top-left corner.
            after.push_back({shown.toUcs4().value(0), box.boundingRectangle().x(), box.boundingRectangle().y()});
        }
        pages.push_back(std::move(after));
    }
    return pages;
}

std::vector<std::vector<PlacedChar>> PdfiumChars(const std::string& pdf) {
    QPdfDocument doc;
    Load(doc, pdf);
    std::vector<std::vector<PlacedChar>> pages;
    for (int p = 0; p < doc.pageCount(); ++p) {
        const QString text = doc.getAllText(p).text();
        std::vector<PlacedChar> chars;
        for (qsizetype i = 0; i < text.size(); ++i) {
            // A high surrogate in the last position has no partner, so it is taken as a single
            // unit.
            const int units = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            const QString shown = text.mid(i, units);
            // Whitespace gets no selection box and no entry.
            if (!shown[0].isSpace()) {
                const QPdfSelection box = doc.getSelectionAtIndex(p, static_cast<int>(i), units);
                chars.push_back({shown.toUcs4().value(0), box.boundingRectangle().x(), box.boundingRectangle().y()});
            }
            // Together with the loop's ++i, this steps past both units of a pair.
            i += units - 1;
        }
        pages.push_back(std::move(chars));
    }
    return pages;
}

GrayImage PdfiumPage(const std::string& pdf, int page, int dpi) {
    QPdfDocument doc;
    Load(doc, pdf);
    const QSizeF points = doc.pagePointSize(page);
    // Points are 1/72 inch, so a 595-point-wide page at 144 dpi becomes 595 × 144 / 72 = 1190
    // pixels.
    const QSize size(qRound(points.width() * dpi / 72), qRound(points.height() * dpi / 72));
    // ARGB32 lets each scanline be read as QRgb values that carry an alpha.
    const QImage drawn = doc.render(page, size).convertToFormat(QImage::Format_ARGB32);
    // PDFium leaves what it does not paint transparent: the page lies on white paper.
    GrayImage out{drawn.width(), drawn.height(), {}};
    out.pixels.reserve(static_cast<std::size_t>(drawn.width()) * drawn.height());
    for (int y = 0; y < drawn.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
        for (int x = 0; x < drawn.width(); ++x) {
            const int a = qAlpha(row[x]);
            // Blends the grey over white: alpha 0 gives 255, alpha 255 gives the grey itself, and
            // black at alpha 128 gives (0 + 255 × 127) / 255 = 127.
            out.pixels.push_back(static_cast<unsigned char>((qGray(row[x]) * a + 255 * (255 - a)) / 255));
        }
    }
    return out;
}
