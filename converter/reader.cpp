// Placeholder until the reader lands: every record fails.
#include "reader.h"

// Looking up an absent key returns a function-local static empty string, so the reference stays
// valid after the call and the lookup adds no field.
const std::string& CommonRecord::at(std::string_view key) const {
    static const std::string empty;
    auto it = fields.find(key);
    return it == fields.end() ? empty : it->second;
}

// Every record comes back with ERROR set and no fields, so each conversion fails.
CommonRecord XmlCommon(xmlNodePtr) {
    CommonRecord r;
    r.ERROR = true;
    return r;
}
std::pair<std::string, std::string> XmlTetsuzuki(xmlNodePtr) { return {}; }
std::string XmlVersion(xmlNodePtr) { return ""; }
std::string XmlDate(xmlNodePtr) { return ""; }
std::string XmlMenkyo(xmlNodePtr) { return ""; }
std::string XmlPower(std::string_view) { return ""; }
std::string XmlGiteki(xmlNodePtr, std::string_view) { return ""; }
std::string XmlUmu(xmlNodePtr) { return ""; }
// The versions are compared as strings, character by character: "0010" counts as new and "0008" as
// old.
bool IsNewLayout(std::string_view version) { return version >= std::string_view("0009"); }
std::string GroupThousands(unsigned long long value) { return std::to_string(value); }
