#include "pdf_document.h"

// Standard shared pointers in the libqpdf interface, no transition warnings.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <cstdio>

#include "heiseimin_widths.h"
#include "pdf.h"

namespace pelmora {

namespace {

using QOH = QPDFObjectHandle;

// The first font's map back to Unicode: every BMP code is its own character. Ranges vary only
// in their last byte, as the format asks; the surrogate block never occurs alone.
std::string ToUnicodeCMap() {
    std::string cmap =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    std::vector<unsigned> highBytes;
    for (unsigned hi = 0; hi <= 0xFF; ++hi)
        if (hi < 0xD8 || hi > 0xDF) highBytes.push_back(hi);
    char buf[40];
    for (std::size_t i = 0; i < highBytes.size(); i += 100) {
        const std::size_t n = std::min<std::size_t>(100, highBytes.size() - i);
        cmap += std::to_string(n) + " beginbfrange\n";
        for (std::size_t k = i; k < i + n; ++k) {
            std::snprintf(buf, sizeof buf, "<%02X00> <%02XFF> <%02X00>\n", highBytes[k], highBytes[k], highBytes[k]);
            cmap += buf;
        }
        cmap += "endbfrange\n";
    }
    cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return cmap;
}

QOH MakeDescendant(QPDF& pdf) {
    const FontMetrics& m = kHeiseiMinMetrics;
    QOH descriptor = QOH::parse(
        "<< /Type /FontDescriptor /FontName /" + std::string(Pdf::FONT_NAME) + " /Flags " +
        std::to_string(m.flags) + " /FontBBox [" + m.fontBBox + "] /ItalicAngle " + std::to_string(m.italicAngle) +
        " /Ascent " + std::to_string(m.ascent) + " /Descent " + std::to_string(m.descent) + " /CapHeight " +
        std::to_string(m.capHeight) + " /XHeight " + std::to_string(m.xHeight) + " /StemV " +
        std::to_string(m.stemV) + " >>");

    QOH cidFont = QOH::newDictionary();
    cidFont.replaceKey("/Type", QOH::newName("/Font"));
    cidFont.replaceKey("/Subtype", QOH::newName("/CIDFontType0"));
    cidFont.replaceKey("/BaseFont", QOH::newName(std::string("/") + Pdf::FONT_NAME));
    cidFont.replaceKey("/CIDSystemInfo",
                       QOH::parse("<< /Registry (Adobe) /Ordering (Japan1) /Supplement " +
                                  std::to_string(m.supplement) + " >>"));
    cidFont.replaceKey("/FontDescriptor", pdf.makeIndirectObject(descriptor));
    cidFont.replaceKey("/DW", QOH::newInteger(m.defaultWidth));
    cidFont.replaceKey("/W", QOH::parse(kHeiseiMinW));
    return pdf.makeIndirectObject(cidFont);
}

// The font is referenced by name, not embedded: every PDF reader with Japanese support has
// HeiseiMin-W3 or a Mincho face it substitutes, and the file stays a few kilobytes.
QOH MakeFont(QPDF& pdf, const QOH& descendant, bool withToUnicode) {
    QOH font = QOH::newDictionary();
    font.replaceKey("/Type", QOH::newName("/Font"));
    font.replaceKey("/Subtype", QOH::newName("/Type0"));
    font.replaceKey("/BaseFont", QOH::newName(std::string("/") + Pdf::FONT_NAME));
    // UTF-16 codes reach the whole collection, rare kanji beyond the BMP included.
    font.replaceKey("/Encoding", QOH::newName("/UniJIS-UTF16-H"));
    font.replaceKey("/DescendantFonts", QOH::newArray(std::vector<QOH>{descendant}));
    if (withToUnicode) font.replaceKey("/ToUnicode", QOH::newStream(&pdf, ToUnicodeCMap()));
    return pdf.makeIndirectObject(font);
}

std::string PdfDate(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    char buf[40];
    std::strftime(buf, sizeof buf, "D:%Y%m%d%H%M%S", &local);
    std::string date = buf;
    long off = local.tm_gmtoff / 60;
    char sign = off < 0 ? '-' : '+';
    if (off < 0) off = -off;
    std::snprintf(buf, sizeof buf, "%c%02ld'%02ld'", sign, off / 60, off % 60);
    return date + buf;
}

QOH MakeInfo(QPDF& pdf, std::time_t created) {
    QOH info = QOH::newDictionary();
    // Unicode strings are written as UTF-16BE with a byte-order mark when they need it.
    info.replaceKey("/Author", QOH::newUnicodeString("Orvane"));
    info.replaceKey("/Title", QOH::newUnicodeString("アマチュア無線局免許申請書"));
    info.replaceKey("/Subject", QOH::newUnicodeString("サンプル"));
    info.replaceKey("/Creator", QOH::newUnicodeString("Tessvik"));
    info.replaceKey("/CreationDate", QOH::newString(PdfDate(created)));
    return pdf.makeIndirectObject(info);
}

}  // namespace

std::string WriteDocument(const std::vector<std::string>& pageContents, std::time_t created) {
    QPDF pdf;
    pdf.emptyPDF();

    QOH resources = QOH::newDictionary();
    QOH fonts = QOH::newDictionary();
    const QOH descendant = MakeDescendant(pdf);
    fonts.replaceKey(kFontResource, MakeFont(pdf, descendant, true));
    fonts.replaceKey(kFontResourceBeyondBmp, MakeFont(pdf, descendant, false));
    resources.replaceKey("/Font", fonts);
    resources.replaceKey("/ProcSet", QOH::parse("[/PDF /Text]"));
    resources = pdf.makeIndirectObject(resources);

    const QOH mediaBox = QOH::newArray(std::vector<QOH>{QOH::newInteger(0), QOH::newInteger(0),
                                                        QOH::newInteger(Pdf::PAGE_SIZE.x),
                                                        QOH::newInteger(Pdf::PAGE_SIZE.y)});
    QPDFPageDocumentHelper pages(pdf);
    for (const std::string& content : pageContents) {
        QOH page = QOH::newDictionary();
        page.replaceKey("/Type", QOH::newName("/Page"));
        page.replaceKey("/MediaBox", mediaBox);
        page.replaceKey("/Resources", resources);
        page.replaceKey("/Contents", QOH::newStream(&pdf, content));
        pages.addPage(QPDFPageObjectHelper(pdf.makeIndirectObject(page)), false);
    }
    pdf.getTrailer().replaceKey("/Info", MakeInfo(pdf, created));

    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    writer.setCompressStreams(true);
    // The Unicode CMap the text is encoded with came with PDF 1.5.
    writer.setMinimumPDFVersion("1.5");
    // Same pages, same bytes: the file identifier is derived from the content.
    writer.setDeterministicID(true);
    writer.write();
    auto buffer = writer.getBufferSharedPointer();
    return std::string(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
}

}  // namespace pelmora
