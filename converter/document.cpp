#include "document.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <fstream>

#include "errors.h"
#include "settings_text.h"

namespace {

[[noreturn]] void NotAnApplication(const std::string& reason) { throw TessvikError(5, reason); }

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The encoding named in the XML declaration at the very start of the bytes; "" when there is no
// declaration or it names none. The declaration itself is ASCII in every encoding we read.
std::string DeclaredEncoding(std::string_view bytes) {
    if (bytes.substr(0, 5) != "<?xml" || bytes.size() < 6 || !IsBlank(bytes[5])) return "";
    std::string_view decl = bytes.substr(0, bytes.find("?>"));
    size_t at = decl.find("encoding");
    if (at == std::string_view::npos) return "";
    at += 8;
    while (at < decl.size() && IsBlank(decl[at])) ++at;
    if (at >= decl.size() || decl[at] != '=') return "";
    ++at;
    while (at < decl.size() && IsBlank(decl[at])) ++at;
    if (at >= decl.size() || (decl[at] != '"' && decl[at] != '\'')) return "";
    size_t end = decl.find(decl[at], at + 1);
    if (end == std::string_view::npos) return "";
    std::string_view name = decl.substr(at + 1, end - at - 1);
    // Anything but a plain encoding name is left to the parser to refuse.
    auto nameChar = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
               c == '-';
    };
    if (name.empty() || name.size() > 40 || !std::all_of(name.begin(), name.end(), nameChar)) return "";
    return std::string(name);
}

// The encodings expat reads by itself.
bool ParserReads(const std::string& lower) {
    return lower.empty() || lower == "utf-8" || lower == "utf-16" || lower == "utf-16be" || lower == "utf-16le" ||
           lower == "iso-8859-1" || lower == "us-ascii";
}

// What the converter asks iconv for. Writers on Windows label their code page 932 "Shift_JIS":
// it reads the ASCII bytes as ASCII (not as yen sign and overline) and holds the vendor
// characters (circled digits, Roman numerals) that applications contain, so the whole family is
// read as CP932.
std::string IconvName(const std::string& declared) {
    const std::string lower = Lower(declared);
    for (const char* alias : {"shift_jis", "shift-jis", "sjis", "x-sjis", "ms_kanji", "csshiftjis", "windows-31j",
                              "cp932", "ms932", "x-ms-cp932"})
        if (lower == alias) return "CP932";
    return declared;
}

struct IconvClose {
    void operator()(iconv_t cd) const { iconv_close(cd); }
};

std::string ToUtf8(std::string_view bytes, const std::string& declared) {
    iconv_t raw = iconv_open("UTF-8", IconvName(declared).c_str());
    if (raw == reinterpret_cast<iconv_t>(-1)) NotAnApplication("the document's encoding " + declared + " is not supported");
    std::unique_ptr<void, IconvClose> cd(raw);
    std::string out;
    out.resize(bytes.size() * 2 + 16);
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    size_t done = 0;
    // Once all input is taken, a round without input ends a shift sequence of a stateful encoding.
    for (bool flushing = false;;) {
        char* dst = out.data() + done;
        size_t outLeft = out.size() - done;
        size_t rc = flushing ? iconv(raw, nullptr, nullptr, &dst, &outLeft) : iconv(raw, &in, &inLeft, &dst, &outLeft);
        done = out.size() - outLeft;
        if (rc == static_cast<size_t>(-1)) {
            if (errno != E2BIG) NotAnApplication("the document is not " + declared + " text");
            out.resize(out.size() * 2);
        } else if (!flushing) {
            flushing = true;
        } else {
            break;
        }
    }
    out.resize(done);
    return out;
}

std::string ReadPlainFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) NotAnApplication("the file cannot be read");
    std::string bytes;
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        if (bytes.size() + static_cast<size_t>(in.gcount()) > kMaxDocumentBytes)
            NotAnApplication("the file is larger than 64 MiB");
        bytes.append(buffer, static_cast<size_t>(in.gcount()));
    }
    if (in.bad()) NotAnApplication("the file cannot be read");
    return bytes;
}

}  // namespace

XmlDocument ParseZipMember(std::string_view bytes) {
    if (bytes.size() > kMaxDocumentBytes) NotAnApplication("the document is larger than 64 MiB");
    // A byte-order mark decides by itself; expat checks it against the declaration.
    const bool bom = bytes.substr(0, 3) == "\xEF\xBB\xBF" || bytes.substr(0, 2) == "\xFE\xFF" ||
                     bytes.substr(0, 2) == "\xFF\xFE";
    const std::string declared = bom ? "" : DeclaredEncoding(bytes);
    if (ParserReads(Lower(declared))) return ParseXmlTree(bytes, nullptr);
    return ParseXmlTree(ToUtf8(bytes, declared), "UTF-8");
}

XmlDocument ParsePlainXml(std::string_view bytes) {
    if (bytes.size() > kMaxDocumentBytes) NotAnApplication("the document is larger than 64 MiB");
    if (!settingsfile::IsValidUtf8(bytes)) NotAnApplication("the file is not UTF-8 text");
    return ParseXmlTree(bytes, "UTF-8");
}

XmlDocument LoadDocument(const std::string& path, std::string_view extension) {
    if (extension == ".zip") return ParseZipMember(ReadZipMember(path));
    return ParsePlainXml(ReadPlainFile(path));
}

XmlDocument LoadDocumentFromBytes(std::string_view bytes, std::string_view extension) {
    if (extension == ".zip") return ParseZipMember(ZipMemberFromBytes(bytes));
    return ParsePlainXml(bytes);
}
