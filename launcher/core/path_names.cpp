#include "path_names.h"

#include <filesystem>

namespace launcher {
namespace {

namespace fs = std::filesystem;

constexpr bool kBackslashSeparates = fs::path::preferred_separator == '\\';

// Paths travel as UTF-8 text; the standard library takes them as such only through char8_t.
fs::path FromText(std::string_view text) { return fs::path(std::u8string(text.begin(), text.end())); }

std::string ToText(const fs::path& path) {
    std::u8string u8 = path.u8string();
    return std::string(u8.begin(), u8.end());
}

// "\\server\share\...": a network share. The Windows build's standard library takes it for a
// folder "server" on the current drive: not absolute, and one leading separator lost when
// normalised.
bool IsShare(std::string_view path) {
    auto slash = [](char c) { return c == '/' || c == '\\'; };
    return kBackslashSeparates && path.size() > 2 && slash(path[0]) && slash(path[1]);
}

std::size_t LastSeparator(std::string_view path) {
    for (std::size_t i = path.size(); i > 0; --i)
        if (IsPathSeparator(path[i - 1])) return i - 1;
    return std::string_view::npos;
}

}  // namespace

bool IsPathSeparator(char c) { return c == '/' || (kBackslashSeparates && (c == '\\' || c == ':')); }

std::string FileNamePart(std::string_view path) {
    std::size_t sep = LastSeparator(path);
    return std::string(sep == std::string_view::npos ? path : path.substr(sep + 1));
}

std::string FolderPart(std::string_view path) {
    std::size_t sep = LastSeparator(path);
    return sep == std::string_view::npos ? std::string() : std::string(path.substr(0, sep + 1));
}

std::string FolderOf(std::string_view path) {
    std::string folder = FolderPart(path);
    // A root keeps its separator; so does a drive's ("C:\").
    bool driveRoot = kBackslashSeparates && folder.size() == 3 && folder[1] == ':';
    if (folder.size() > 1 && folder.back() != ':' && !driveRoot) folder.pop_back();
    return folder;
}

std::string StemOf(std::string_view fileName) {
    std::size_t dot = fileName.rfind('.');
    return std::string(dot == std::string_view::npos ? fileName : fileName.substr(0, dot));
}

std::string PdfNameFor(std::string_view input, bool besideInput) {
    if (!besideInput) return FolderPart(input) + std::string(cScratchPdfName);
    std::size_t sep = LastSeparator(input);
    std::size_t dot = input.rfind('.');
    bool hasExtension = dot != std::string_view::npos && (sep == std::string_view::npos || dot > sep);
    return std::string(hasExtension ? input.substr(0, dot) : input) + ".pdf";
}

std::string PathIn(std::string_view folder, std::string_view name) { return ToText(FromText(folder) / FromText(name)); }

std::string AbsoluteClean(std::string_view path, std::string_view base) {
    fs::path p = FromText(path);
    if (!p.is_absolute() && !IsShare(path)) p = FromText(base) / p;
    std::string joined = ToText(p);
    // A share's name keeps both its leading separators: one is left to the normal form.
    bool share = IsShare(joined);
    fs::path normal = FromText(std::string_view(joined).substr(share ? 1 : 0)).lexically_normal();
    std::string clean = (share ? "\\" : "") + ToText(normal);
    // No trailing separator but a root's.
    if (clean.size() > 1 && IsPathSeparator(clean.back()) && normal != normal.root_path()) clean.pop_back();
    return clean;
}

}  // namespace launcher
