// Placeholder until the reader lands: compiles and links, finds nothing.
#include "xmlpath.h"

#include "errors.h"

NamespaceTable ns;

void SetNamespacesFrom(xmlNodePtr) { throw TessvikError(5, "not an application document"); }
xmlNodePtr Find(xmlNodePtr, std::string_view) { return nullptr; }
std::vector<xmlNodePtr> FindAll(xmlNodePtr, std::string_view) { return {}; }
xmlNodePtr Need(xmlNodePtr, std::string_view path) { throw TessvikError(5, std::string(path)); }
std::string Text(xmlNodePtr) { return ""; }
std::string TextAt(xmlNodePtr base, std::string_view path) { return Text(Need(base, path)); }
std::string TextOr(xmlNodePtr, std::string_view) { return ""; }
