#pragma once
// The application document reader: the common record that every form prints, and the field
// formatters that the forms apply to further parts of the document.
#include "xml_tree.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>

// The common record: Japanese field name to display text, plus the flag ERROR and the whole
// number 手数料額.
struct CommonRecord {
    // Set when the code table does not name the procedure: the record then holds only the
    // procedure, an empty licence number and call sign, and no form may print it (error 5).
    bool ERROR = false;
    unsigned long long fee = 0;  // 手数料額, the application fee in yen (new layout only)
    std::string feeText;         // 手数料額 as written when it is not a plain number, else ""
    std::map<std::string, std::string, std::less<>> fields;

    // The field's text; "" when the record has no such field.
    const std::string& at(std::string_view key) const;
    bool has(std::string_view key) const { return fields.find(key) != fields.end(); }
    // The fee as printed: digits grouped by three, or the text as written when it is no number.
    std::string FeeAmount() const;
};

CommonRecord XmlCommon(XmlNode root);
std::pair<std::string, std::string> XmlTetsuzuki(XmlNode root);  // (procedure ID, procedure name)
std::string XmlVersion(XmlNode root);
std::string XmlDate(XmlNode node);
std::string XmlMenkyo(XmlNode node);
std::string XmlPower(std::string_view power);
std::string XmlGiteki(XmlNode node, std::string_view version);
std::string XmlUmu(XmlNode node);

// The new layout starts at form version "0009"; versions compare as text.
bool IsNewLayout(std::string_view version);

// Decimal with a comma between groups of three digits: 1950 -> "1,950".
std::string GroupThousands(unsigned long long value);

// The smaller rules of the common record, shared with the forms.
std::string XmlPostalCode(std::string_view text);   // "1234567" -> "123-4567"
std::string XmlReceipt(std::string_view category);  // licence-receipt method by category code
// Reads "0" + text as an unsigned whole number; false when the text is not plain digits or too big.
bool ParseWhole(std::string_view text, unsigned long long& value);
