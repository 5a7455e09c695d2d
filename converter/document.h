#pragma once
// Loading the input: which file names are taken, the application member of a ZIP archive and the
// parsed XML. Knows nothing of forms. Failures are thrown as TessvikError with the number the user
// sees: 5 for input that cannot be read as an application document, 6 for a ZIP without one.
#include <libxml/tree.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "input_names.h"

// Real applications are a few hundred kilobytes; anything this large is not one, and the cap keeps
// a ZIP bomb from exhausting memory.
inline constexpr std::size_t kMaxDocumentBytes = 64u * 1024 * 1024;

struct XmlDocFree {
    void operator()(xmlDocPtr doc) const { xmlFreeDoc(doc); }
};
using XmlDocument = std::unique_ptr<xmlDoc, XmlDocFree>;

// The member named sinsei.xml or shinsei.xml (any case, not inside a folder; the last in the
// archive's directory wins) of the archive at path or given as bytes.
std::string ReadZipMember(const std::string& path);
std::string ZipMemberFromBytes(std::string_view archive);

// Parses document bytes. A ZIP member follows its own encoding declaration (UTF-8 without one); a
// plain file must be UTF-8 and is parsed as such whatever its declaration says. Never reads the
// network or external entities.
XmlDocument ParseZipMember(std::string_view bytes);
XmlDocument ParsePlainXml(std::string_view bytes);

// The whole load for an extension of ".zip" or ".xml": from a file, or from bytes in memory.
XmlDocument LoadDocument(const std::string& path, std::string_view extension);
XmlDocument LoadDocumentFromBytes(std::string_view bytes, std::string_view extension);
