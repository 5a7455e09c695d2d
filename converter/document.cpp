#include "document.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "ascii_case.h"
#include "encoding.h"
#include "file_read.h"
#include "tessvik_error.h"
#include "utf8.h"

namespace {

[[noreturn]] void NotAnApplication(const std::string& reason) {
    throw TessvikError(ErrorNumber::FormDifferent, reason);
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
    const std::string lower = ascii::Lowered(declared);
    for (const char* alias : {"shift_jis", "shift-jis", "sjis", "x-sjis", "ms_kanji", "csshiftjis", "windows-31j",
                              "cp932", "ms932", "x-ms-cp932"})
        if (lower == alias) return "CP932";
    return declared;
}

std::string ToUtf8(std::string_view bytes, const std::string& declared) {
    const std::string name = IconvName(declared);
    if (!encoding::Known(name)) NotAnApplication("the document's encoding " + declared + " is not supported");
    std::optional<std::string> text = encoding::ToUtf8(bytes, name);
    if (!text) NotAnApplication("the document is not " + declared + " text");
    return std::move(*text);
}

std::string ReadPlainFile(const std::string& path) {
    try {
        if (std::optional<std::string> bytes = files::ReadIfExists(path, kMaxDocumentBytes)) return std::move(*bytes);
    } catch (const std::system_error& e) {
        if (e.code() == std::errc::file_too_large) NotAnApplication("the file is larger than 64 MiB");
    }
    NotAnApplication("the file cannot be read");
}

}  // namespace

XmlDocument ParseZipMember(std::string_view bytes) {
    if (bytes.size() > kMaxDocumentBytes) NotAnApplication("the document is larger than 64 MiB");
    // A byte-order mark decides by itself; expat checks it against the declaration.
    const bool bom =
        bytes.substr(0, 3) == "\xEF\xBB\xBF" || bytes.substr(0, 2) == "\xFE\xFF" || bytes.substr(0, 2) == "\xFF\xFE";
    const std::string declared = bom ? "" : DeclaredEncoding(bytes);
    if (ParserReads(ascii::Lowered(declared))) return ParseXmlTree(bytes, nullptr);
    return ParseXmlTree(ToUtf8(bytes, declared), "UTF-8");
}

XmlDocument ParsePlainXml(std::string_view bytes) {
    if (bytes.size() > kMaxDocumentBytes) NotAnApplication("the document is larger than 64 MiB");
    if (!utf8::IsValid(bytes)) NotAnApplication("the file is not UTF-8 text");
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
