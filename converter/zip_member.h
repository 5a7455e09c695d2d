#pragma once
// The application member of a ZIP archive: the member named sinsei.xml or shinsei.xml, in any
// case, not inside a folder, the last such in the archive's directory. Throws TessvikError,
// error 6 (NoApplicationInZip) with "shinsei.xml", when there is none, and error 5 (FormDifferent)
// with the reason when the archive or the member cannot be read.
#include <cstddef>
#include <string>
#include <string_view>

// Real applications are a few hundred kilobytes; anything this large is not one, and the cap keeps
// a ZIP bomb from exhausting memory.
inline constexpr std::size_t kMaxDocumentBytes = 64u * 1024 * 1024;

// The member's bytes, from the archive at path or given as bytes.
std::string ReadZipMember(const std::string& path);
std::string ZipMemberFromBytes(std::string_view archive);
