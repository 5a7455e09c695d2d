#pragma once
// Loading the input: the application member of a ZIP archive or a plain file, and the parsed
// element tree. Knows nothing of forms. Failures are thrown as TessvikError with the number the
// user sees: 5 for input that cannot be read as an application document, 6 for a ZIP without one.
#include <string>
#include <string_view>

#include "input_names.h"
#include "xml_tree.h"
#include "zip_member.h"

// Parses document bytes. A ZIP member follows its own encoding declaration (UTF-8 without one),
// Shift_JIS and other encodings that the parser does not read itself included; a plain file must
// be UTF-8 and is parsed as such whatever its declaration says.
XmlDocument ParseZipMember(std::string_view bytes);
XmlDocument ParsePlainXml(std::string_view bytes);

// The whole load for an extension of ".zip" or ".xml": from a file, or from bytes in memory.
XmlDocument LoadDocument(const std::string& path, std::string_view extension);
XmlDocument LoadDocumentFromBytes(std::string_view bytes, std::string_view extension);
