#include <optional>

#include "ascii_case.h"
#include "encoding.h"
#include "win32_io.h"

namespace encoding {

namespace {

// The Windows code page of an encoding name, for the names the converter is handed (the
// Japanese encodings and the common single-byte ones); 0 for names it does not know. CP932 is the
// same table as the C library's on Linux, so both builds read a document alike.
UINT CodePage(const std::string& name) {
    const std::string n = ascii::Lowered(name);
    struct Entry {
        const char* name;
        UINT codePage;
    };
    static constexpr Entry kNames[] = {
        {"cp932", 932},         {"shift_jis", 932},     {"windows-31j", 932},   {"euc-jp", 20932},
        {"eucjp", 20932},       {"utf-8", CP_UTF8},     {"utf8", CP_UTF8},      {"us-ascii", 20127},
        {"ascii", 20127},       {"iso-8859-1", 28591},  {"latin1", 28591},      {"iso-8859-2", 28592},
        {"iso-8859-5", 28595},  {"iso-8859-7", 28597},  {"iso-8859-15", 28605}, {"windows-1250", 1250},
        {"windows-1251", 1251}, {"windows-1252", 1252}, {"cp1252", 1252},       {"koi8-r", 20866},
        {"iso-2022-jp", 50220}, {"euc-kr", 51949},      {"gb2312", 936},        {"gbk", 936},
        {"big5", 950},          {"utf-7", CP_UTF7},
    };
    for (const Entry& e : kNames)
        if (n == e.name) return ::IsValidCodePage(e.codePage) ? e.codePage : 0;
    return 0;
}

}  // namespace

bool Known(const std::string& name) { return CodePage(name) != 0; }

std::optional<std::string> ToUtf8(std::string_view bytes, const std::string& name) {
    const UINT codePage = CodePage(name);
    if (codePage == 0) return std::nullopt;
    if (bytes.empty()) return std::string();
    // Refusing invalid sequences, as iconv does; the stateful and UTF-7 code pages take no flag.
    const DWORD flags = codePage == 50220 || codePage == CP_UTF7 ? 0 : MB_ERR_INVALID_CHARS;
    const int size = static_cast<int>(bytes.size());
    const int n = ::MultiByteToWideChar(codePage, flags, bytes.data(), size, nullptr, 0);
    if (n <= 0) return std::nullopt;
    std::wstring wide(static_cast<size_t>(n), L'\0');
    ::MultiByteToWideChar(codePage, flags, bytes.data(), size, wide.data(), n);
    return win32::Narrow(wide);
}

}  // namespace encoding
