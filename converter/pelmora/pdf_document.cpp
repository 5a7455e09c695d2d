// Writes the PDF file itself. Our documents always have the same small shape, so the objects are
// numbered in a fixed order and written straight out:
//
//   %PDF-1.5 header and a binary comment line
//   1 catalog        2 page tree        3 document information
//   4 page resources (the two font names)
//   5 Type0 font /F1 with its ToUnicode map (9)    6 Type0 font /F2 without one
//   7 the CIDFont of /F1, with the width array     8 the font descriptor both CIDFonts share
//   9 ToUnicode map of /F1                          10 the CIDFont of /F2
//   11, 12 first page and its content stream; 13, 14 the second; and so on
//   then, only for rare kanji drawn from embedded subsets, five objects per subset (embedded_font.h)
//   classic cross-reference table, trailer with /Root, /Info and /ID, startxref, %%EOF
//
// Streams are deflated. Version 1.5 because the Unicode CMap the text is encoded with came with it.
#include "pdf_document.h"

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <new>
#include <string_view>

#include "embedded_font.h"
#include "heiseimin_widths.h"
#include "page_design.h"
#include "text_codec.h"
#include "timestamp.h"

namespace pelmora {

namespace {

constexpr int kCatalog = 1, kPages = 2, kInfo = 3, kResources = 4, kFont = 5, kFontBeyondBmp = 6, kCidFont = 7,
              kDescriptor = 8, kToUnicode = 9, kCidFontBeyondBmp = 10, kFirstPage = 11;

std::string Ref(int number) { return std::to_string(number) + " 0 R"; }

// The fastest level: the default one took 40% more of the whole run for a file 6% smaller, of a few
// kilobytes either way.
std::string Deflate(std::string_view data) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                  static_cast<uLong>(data.size()), Z_BEST_SPEED) != Z_OK)
        throw std::bad_alloc();  // compress2 fails only for want of memory with a bound-sized buffer
    out.resize(size);
    return out;
}

// Numbered objects in order, remembering where each starts for the cross-reference table.
class ObjectWriter {
public:
    ObjectWriter() { out_ = "%PDF-1.5\n%\xE2\xE3\xCF\xD3\n"; }

    void Object(int number, std::string_view body) {
        Begin(number);
        out_ += body;
        out_ += "\nendobj\n";
    }

    // extra: more entries of the stream's dictionary, each after a space.
    void Stream(int number, std::string_view data, std::string_view extra = {}) {
        const std::string packed = Deflate(data);
        Begin(number);
        out_ += "<< /Length " + std::to_string(packed.size()) + " /Filter /FlateDecode";
        out_ += extra;
        out_ += " >>\nstream\n";
        out_ += packed;
        out_ += "\nendstream\nendobj\n";
    }

    std::string Finish(int root, int info) {
        const std::size_t xref = out_.size();
        char line[32];
        out_ += "xref\n0 " + std::to_string(offsets_.size() + 1) + "\n0000000000 65535 f \n";
        for (std::size_t offset : offsets_) {
            std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
            out_ += line;
        }
        const std::string id = FileId();
        out_ += "trailer\n<< /Size " + std::to_string(offsets_.size() + 1) + " /Root " + Ref(root) + " /Info " +
                Ref(info) + " /ID [<" + id + "> <" + id + ">] >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
        return std::move(out_);
    }

private:
    void Begin(int number) {
        if (offsets_.size() < static_cast<std::size_t>(number)) offsets_.resize(number);
        offsets_[number - 1] = out_.size();
        out_ += std::to_string(number) + " 0 obj\n";
    }

    // Derived from the bytes, so the same pages drawn at the same time give the same file. It only
    // has to tell different files apart; two 64-bit FNV-1a sums over everything written suffice.
    std::string FileId() const {
        std::uint64_t a = 0xcbf29ce484222325ull, b = 0x84222325cbf29ce4ull;
        for (unsigned char c : out_) {
            a = (a ^ c) * 0x100000001b3ull;
            b = (b ^ c) * 0x100000001b3ull;
        }
        char hex[33];
        std::snprintf(hex, sizeof hex, "%016llX%016llX", static_cast<unsigned long long>(a),
                      static_cast<unsigned long long>(b));
        return hex;
    }

    std::string out_;
    std::vector<std::size_t> offsets_;
};

// The map of /F1 back to Unicode: every character the document draws with it is its own code, one
// by one. Readers do not agree on anything shorter: Ghostscript misreads a map written as ranges
// of 256 codes and then draws and extracts unrelated Latin letters, and MuPDF keys the map by glyph,
// so a map of the whole BMP gives a glyph shared by two characters to the last of them ("_" comes
// back as U+0332, "-" as U+2011). Listing only what was drawn reads the same in poppler, Ghostscript
// and MuPDF.
std::string Hex4(unsigned code) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    return {kDigits[code >> 12 & 15], kDigits[code >> 8 & 15], kDigits[code >> 4 & 15], kDigits[code & 15]};
}

std::string ToUnicodeCMap(const BmpSet& drawn) {
    std::string cmap =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    std::vector<unsigned> codes;
    drawn.ForEach([&](unsigned code) { codes.push_back(code); });
    // The format allows at most 100 entries per block.
    for (std::size_t i = 0; i < codes.size(); i += 100) {
        const std::size_t n = std::min<std::size_t>(100, codes.size() - i);
        cmap += std::to_string(n) + " beginbfchar\n";
        for (std::size_t k = i; k < i + n; ++k) {
            const std::string hex = Hex4(codes[k]);
            cmap += '<' + hex + "> <" + hex + ">\n";
        }
        cmap += "endbfchar\n";
    }
    cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return cmap;
}

std::string CidFont(std::string_view widths) {
    const FontMetrics& m = kHeiseiMinMetrics;
    return "<< /Type /Font /Subtype /CIDFontType0 /BaseFont /" + std::string(PageDesign::FONT_NAME) +
           " /CIDSystemInfo << /Registry (Adobe) /Ordering (Japan1) /Supplement " + std::to_string(m.supplement) +
           " >> /FontDescriptor " + Ref(kDescriptor) + " /DW " + std::to_string(m.defaultWidth) + " /W " +
           std::string(widths) + " >>";
}

// The widths of /F2's CIDFont. Its characters are all one em wide (the default), so only CID 0
// is listed, at half an em: PDFium reads UniJIS-UTF16-H as two-byte codes only and takes the two
// halves of a surrogate pair for two unmapped codes, each drawn as CID 0. At half an em each the
// pair keeps its one em there, and the rest of the row stays where it belongs; readers that read
// the pair whole map it to the character's own CID and never meet CID 0, since /F2 draws only
// characters the collection has.
std::string BeyondBmpWidths() { return "[0 [" + std::to_string(kHeiseiMinMetrics.defaultWidth / 2) + "]]"; }

std::string Descriptor() {
    const FontMetrics& m = kHeiseiMinMetrics;
    return "<< /Type /FontDescriptor /FontName /" + std::string(PageDesign::FONT_NAME) + " /Flags " +
           std::to_string(m.flags) + " /FontBBox [" + m.fontBBox + "] /ItalicAngle " + std::to_string(m.italicAngle) +
           " /Ascent " + std::to_string(m.ascent) + " /Descent " + std::to_string(m.descent) + " /CapHeight " +
           std::to_string(m.capHeight) + " /XHeight " + std::to_string(m.xHeight) + " /StemV " +
           std::to_string(m.stemV) + " >>";
}

// The font is referenced by name, not embedded: every PDF reader with Japanese support has
// HeiseiMin-W3 or a Mincho face it substitutes, and the file stays a few kilobytes. UTF-16 codes
// reach the whole collection, rare kanji beyond the BMP included.
std::string Type0Font(int cidFont, int toUnicode) {
    return "<< /Type /Font /Subtype /Type0 /BaseFont /" + std::string(PageDesign::FONT_NAME) +
           " /Encoding /UniJIS-UTF16-H /DescendantFonts [" + Ref(cidFont) + "]" +
           (toUnicode ? " /ToUnicode " + Ref(toUnicode) : std::string()) + " >>";
}

std::string PdfDate(std::time_t t) {
    const timestamp::Moment moment = timestamp::ForStamp(t);
    char buf[40];
    std::strftime(buf, sizeof buf, "D:%Y%m%d%H%M%S", &moment.fields);
    std::string date = buf;
    long off = moment.utcOffsetMinutes;
    char sign = off < 0 ? '-' : '+';
    if (off < 0) off = -off;
    std::snprintf(buf, sizeof buf, "%c%02ld'%02ld'", sign, off / 60, off % 60);
    return date + buf;
}

// Text strings beyond ASCII as UTF-16BE with a byte-order mark, which every reader shows right.
std::string TextString(std::string_view utf8) { return "<FEFF" + Utf16BeHex(utf8) + ">"; }

std::string Info(std::time_t created) {
    return "<< /Author (Orvane) /Title " + TextString("アマチュア無線局免許申請書") + " /Subject " +
           TextString("サンプル") + " /Creator (Tessvik) /CreationDate (" + PdfDate(created) + ") >>";
}

}  // namespace

std::string FontResource(int n) { return "/F" + std::to_string(n + 1); }

std::string WriteDocument(const std::vector<std::string>& pageContents, const BmpSet& drawn,
                          const std::vector<RareSubset>& rare, std::time_t created) {
    ObjectWriter w;
    std::string kids;
    for (std::size_t i = 0; i < pageContents.size(); ++i) {
        if (i) kids += ' ';
        kids += Ref(kFirstPage + 2 * static_cast<int>(i));
    }
    w.Object(kCatalog, "<< /Type /Catalog /Pages " + Ref(kPages) + " >>");
    w.Object(kPages, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pageContents.size()) + " >>");
    w.Object(kInfo, Info(created));
    const int firstEmbedded = kFirstPage + 2 * static_cast<int>(pageContents.size());
    std::string embedded;
    for (std::size_t i = 0, next = firstEmbedded; i < rare.size(); ++i)
        if (!rare[i].glyphs.empty()) {
            embedded += " " + FontResource(2 + static_cast<int>(i)) + " " + Ref(static_cast<int>(next));
            next += 5;
        }
    w.Object(kResources, std::string("<< /Font << ") + kFontResource + " " + Ref(kFont) + " " + kFontResourceBeyondBmp +
                             " " + Ref(kFontBeyondBmp) + embedded + " >> /ProcSet [/PDF /Text] >>");
    w.Object(kFont, Type0Font(kCidFont, kToUnicode));
    w.Object(kFontBeyondBmp, Type0Font(kCidFontBeyondBmp, 0));
    w.Object(kCidFont, CidFont(kHeiseiMinW));
    w.Object(kDescriptor, Descriptor());
    w.Stream(kToUnicode, ToUnicodeCMap(drawn));
    w.Object(kCidFontBeyondBmp, CidFont(BeyondBmpWidths()));

    const std::string mediaBox =
        "[0 0 " + std::to_string(PageDesign::PAGE_SIZE.x) + " " + std::to_string(PageDesign::PAGE_SIZE.y) + "]";
    for (std::size_t i = 0; i < pageContents.size(); ++i) {
        const int page = kFirstPage + 2 * static_cast<int>(i);
        w.Object(page, "<< /Type /Page /Parent " + Ref(kPages) + " /MediaBox " + mediaBox + " /Resources " +
                           Ref(kResources) + " /Contents " + Ref(page + 1) + " >>");
        w.Stream(page + 1, pageContents[i]);
    }
    int next = firstEmbedded;
    for (const RareSubset& subset : rare) {
        if (subset.glyphs.empty()) continue;
        const EmbeddedFontObjects o = EmbeddedFont(subset, next);
        w.Object(next, o.type0);
        w.Object(next + 1, o.cidFont);
        w.Object(next + 2, o.descriptor);
        w.Stream(next + 3, o.fontFile, " /Length1 " + o.fontFileLength);
        w.Stream(next + 4, o.toUnicode);
        next += 5;
    }
    return w.Finish(kCatalog, kInfo);
}

}  // namespace pelmora
