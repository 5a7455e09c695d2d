// Reads the page content streams back with libqpdf's tokenizer and replays the few operators the
// page writer uses, turning PDF user space back into top-down coordinates.
#define POINTERHOLDER_TRANSITION 4
#include "pdf_content.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <sstream>
#include <stdexcept>

#include "temp_files.h"

using pelmora::Color;

namespace {

// UTF-16BE (the page writer's text encoding) to UTF-8; surrogate pairs joined.
std::string Utf16BeToUtf8(const std::string& bytes) {
    std::string out;
    auto put = [&](char32_t cp) {
        // Example: U+3042 falls in the third branch and becomes E3 81 82.
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    };
    // A trailing odd byte is dropped. A high surrogate followed by a low one is joined; for
    // example, D840 DC00 gives 0x10000 + (0x40 << 10) = U+20000. Any other unit is written on its
    // own.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        char32_t u = (static_cast<unsigned char>(bytes[i]) << 8) | static_cast<unsigned char>(bytes[i + 1]);
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
            char32_t lo = (static_cast<unsigned char>(bytes[i + 2]) << 8) | static_cast<unsigned char>(bytes[i + 3]);
            if (lo >= 0xDC00 && lo <= 0xDFFF) {
                put(0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00));
                i += 2;
                continue;
            }
        }
        put(u);
    }
    return out;
}

// The two-byte codes of a font drawn with /Identity-H (the embedded subsets of rare kanji), each as
// the UTF-16BE bytes its ToUnicode map gives; empty for the page writer's UTF-16 fonts.
using CodeMap = std::map<std::string, std::string>;

// Returns an empty map unless the font dictionary names /Identity-H exactly. Otherwise it reads
// every beginbfchar block of the ToUnicode stream as pairs of hex tokens and strips the angle
// brackets from each. For example, <0003> <0041> maps bytes 00 03 to 00 41.
CodeMap IdentityCodes(QPDFObjectHandle font) {
    CodeMap codes;
    if (!font.isDictionary() || font.getKey("/Encoding").unparse() != "/Identity-H") return codes;
    auto data = font.getKey("/ToUnicode").getStreamData();
    const std::string cmap(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
    auto unhex = [](const std::string& hex) {
        std::string bytes;
        for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
            bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
        return bytes;
    };
    for (std::size_t at = 0; (at = cmap.find("beginbfchar", at)) != std::string::npos;) {
        const std::size_t end = cmap.find("endbfchar", at);
        // 11 is the length of "beginbfchar", so the entries start just after the keyword.
        std::istringstream entries(cmap.substr(at + 11, end - at - 11));
        for (std::string code, text; entries >> code >> text;)
            codes[unhex(code.substr(1, code.size() - 2))] = unhex(text.substr(1, text.size() - 2));
        at = end;
    }
    return codes;
}

struct GraphicsState {
    Color fill, stroke;
    double width = 1;  // a PDF page starts with line width 1
};

// parseContents feeds each operand to handleObject, which collects it until an operator arrives,
// dispatches that operator and clears the operands. Path pieces collect in segments_ and rects_
// until a painting operator either records them with the current stroke colour and width or
// discards them. Each BT..ET pair becomes at most one DrawnText.
class PageReader : public QPDFObjectHandle::ParserCallbacks {
public:
    // The keys of the font dictionary and the operand of Tf both keep the leading slash, so the
    // lookup in Tf matches.
    PageReader(DrawnPage& page, double height, QPDFObjectHandle fonts) : page_(page), height_(height) {
        if (fonts.isDictionary())
            for (const std::string& name : fonts.getKeys()) fonts_[name] = IdentityCodes(fonts.getKey(name));
    }

    void handleObject(QPDFObjectHandle obj) override {
        if (!obj.isOperator()) {
            operands_.push_back(obj);
            return;
        }
        Operator(obj.getOperatorValue());
        operands_.clear();
    }
    void handleEOF() override {}

private:
    // A missing or non-numeric operand throws instead of reading a default.
    double Num(std::size_t i) {
        QPDFObjectHandle o = i < operands_.size() ? operands_[i] : QPDFObjectHandle::newNull();
        if (!o.isNumber()) throw std::runtime_error("operand is not a number");
        return o.getNumericValue();
    }
    Color Rgb() { return {Num(0), Num(1), Num(2)}; }
    // Example: on an 842-point page, a PDF y of 770 becomes 72.
    double Y(double pdfY) const { return height_ - pdfY; }

    void Operator(const std::string& op) {
        if (op == "q") {
            saved_.push_back(gs_);
        } else if (op == "Q") {
            // A Q with nothing saved leaves the state as it is.
            if (!saved_.empty()) gs_ = saved_.back(), saved_.pop_back();
        } else if (op == "rg") {
            gs_.fill = Rgb();
        } else if (op == "RG") {
            gs_.stroke = Rgb();
        } else if (op == "g") {
            gs_.fill = {Num(0), Num(0), Num(0)};
        } else if (op == "G") {
            gs_.stroke = {Num(0), Num(0), Num(0)};
        } else if (op == "w") {
            gs_.width = Num(0);
        } else if (op == "m") {
            at_ = {Num(0), Num(1)};
        } else if (op == "l") {
            // A line starts at the last m or l point; before any m that point is 0,0.
            segments_.push_back({at_[0], at_[1], Num(0), Num(1)});
            at_ = {Num(0), Num(1)};
        } else if (op == "re") {
            rects_.push_back({Num(0), Num(1), Num(2), Num(3)});
        } else if (op == "S" || op == "s" || op == "B" || op == "b") {
            // B and b stroke as well as fill, so their paths are recorded; the fill-only and
            // no-paint operators below drop them.
            for (auto& s : segments_) page_.lines.push_back({s[0], Y(s[1]), s[2], Y(s[3]), gs_.stroke, gs_.width});
            for (auto& r : rects_) {
                // Rectangles with negative sizes are normalised. Example: x 100, w -20 gives x 80,
                // and y 700, h 18 gives a PDF top of 718, which is 124 top-down on an 842 page.
                double x = std::min(r[0], r[0] + r[2]), top = std::max(r[1], r[1] + r[3]);
                page_.rects.push_back({x, Y(top), std::abs(r[2]), std::abs(r[3]), gs_.stroke});
            }
            segments_.clear(), rects_.clear();
        } else if (op == "n" || op == "f" || op == "F" || op == "f*") {
            segments_.clear(), rects_.clear();
        } else if (op == "BT") {
            tx_ = ty_ = 0;
            bytes_.clear();
            started_ = false;
        } else if (op == "Td") {
            // Moves only place the first run; later runs flow on from it.
            if (!started_) tx_ += Num(0), ty_ += Num(1);
        } else if (op == "Tm") {
            // Tm replaces any earlier Td offsets with its e and f entries.
            if (!started_) tx_ = Num(4), ty_ = Num(5);
        } else if (op == "Tf") {
            // An unknown font name gets an empty map through operator[], so its strings pass
            // through as UTF-16BE. std::map keeps that node, so codes_ stays valid while fonts_
            // lives.
            if (!operands_.empty() && operands_.front().isName()) codes_ = &fonts_[operands_.front().getName()];
        } else if (op == "Tj" || op == "'" || op == "\"") {
            StartText();
            if (!operands_.empty() && operands_.back().isString()) bytes_ += Text(operands_.back().getStringValue());
        } else if (op == "TJ") {
            StartText();
            if (!operands_.empty() && operands_.back().isArray())
                for (auto& item : operands_.back().getArrayAsVector())
                    if (item.isString()) bytes_ += Text(item.getStringValue());
        } else if (op == "ET") {
            // Every run shown between BT and ET is joined into one text, placed where the first
            // run started.
            if (!bytes_.empty()) page_.texts.push_back({tx_, Y(ty_), Utf16BeToUtf8(bytes_), textFill_});
            bytes_.clear();
        }
    }

    // A string's text as UTF-16BE: as it stands, or through the font's map of its codes.
    std::string Text(const std::string& codes) const {
        // Codes are read two bytes at a time; a code missing from the map becomes FFFD, the
        // replacement character, and an odd last byte is dropped.
        if (!codes_ || codes_->empty()) return codes;
        std::string text;
        for (std::size_t i = 0; i + 1 < codes.size(); i += 2) {
            auto it = codes_->find(codes.substr(i, 2));
            text += it != codes_->end() ? it->second : std::string("\xFF\xFD");
        }
        return text;
    }

    // The colour a text shows is the fill in force when its first glyph is drawn.
    void StartText() {
        if (!started_) textFill_ = gs_.fill;
        started_ = true;
    }

    DrawnPage& page_;
    double height_;
    Color textFill_;
    std::vector<QPDFObjectHandle> operands_;
    GraphicsState gs_;
    std::vector<GraphicsState> saved_;
    std::array<double, 2> at_{};
    std::vector<std::array<double, 4>> segments_, rects_;
    double tx_ = 0, ty_ = 0;
    std::string bytes_;
    bool started_ = false;
    std::map<std::string, CodeMap> fonts_;
    const CodeMap* codes_ = nullptr;
};

}  // namespace

void pelmora::PrintTo(const Color& c, std::ostream* os) { *os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")"; }

// Rounds (y - 67) / 18 half away from zero. Example: y 76 gives 0.5 + 0.5, which is row 1, and y
// 75.9 gives row 0.
int DrawnText::row() const { return static_cast<int>((y - 67) / 18 + (y >= 67 ? 0.5 : -0.5)); }

std::vector<DrawnText> DrawnPage::RowTexts(int row) const {
    std::vector<DrawnText> out;
    for (const auto& t : texts)
        if (t.row() == row) out.push_back(t);
    // stable_sort keeps texts with the same x in their drawing order.
    std::stable_sort(out.begin(), out.end(), [](const DrawnText& a, const DrawnText& b) { return a.x < b.x; });
    return out;
}

// The pointer stays valid only while texts is not changed.
const DrawnText* DrawnPage::FindText(const std::string& s) const {
    for (const auto& t : texts)
        if (t.text == s) return &t;
    return nullptr;
}

std::vector<DrawnPage> ReadPdfContent(const std::string& pdfBytes) {
    QPDF pdf;
    pdf.processMemoryFile("produced.pdf", pdfBytes.data(), pdfBytes.size());
    std::vector<DrawnPage> pages;
    for (auto& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
        // A page without a four-entry MediaBox is taken as 842 points high; otherwise its fourth
        // entry, the upper y, is the height that Y subtracts from.
        double height = 842;
        QPDFObjectHandle box = page.getMediaBox();
        if (box.isArray() && box.getArrayNItems() == 4) height = box.getArrayItem(3).getNumericValue();
        DrawnPage drawn;
        // The font maps are built from the page's font resources before any content is parsed, so
        // Tf can find them.
        PageReader reader(drawn, height, page.getObjectHandle().getKey("/Resources").getKey("/Font"));
        page.parseContents(&reader);
        pages.push_back(std::move(drawn));
    }
    return pages;
}

std::vector<DrawnPage> ReadPdfFile(const std::string& path) { return ReadPdfContent(runtest::ReadFile(path)); }
