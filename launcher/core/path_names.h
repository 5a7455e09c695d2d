#pragma once
// Taking the launcher's paths apart and putting them together, as text. The separators are the
// system's: "/" everywhere, and also "\" and the drive's ":" where the standard library says the
// system uses "\".
#include <string>
#include <string_view>

namespace launcher {

// Where a conversion goes when the PDF is not to be kept beside the input.
inline constexpr std::string_view cScratchPdfName = "Orvane.pdf";

bool IsPathSeparator(char c);

// The text after the last path separator.
std::string FileNamePart(std::string_view path);
// The text up to and including the last path separator; empty for a bare name.
std::string FolderPart(std::string_view path);
// The folder without its trailing separator, as a file dialog wants it ("/" stays "/").
std::string FolderOf(std::string_view path);
// The file name without its extension (the part from the last "." on).
std::string StemOf(std::string_view fileName);

// The input with its extension replaced by ".pdf" (beside the input), or the scratch PDF in the
// input's folder.
std::string PdfNameFor(std::string_view input, bool besideInput);

// A name in a folder, and a path made absolute against a folder with "." and ".." taken out. The
// current folder itself is the System's to tell.
std::string PathIn(std::string_view folder, std::string_view name);
std::string AbsoluteClean(std::string_view path, std::string_view base);

}  // namespace launcher
