#pragma once
// The application document reader: the common record that every form prints, and the field
// formatters that the forms apply to further parts of the document.
#include "xml_tree.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>

// The common record's text fields, by the form's Japanese names: every key XmlCommon may fill.
// Which of them a record holds depends on the procedure and the layout.
inline constexpr std::string_view kRecordFields[] = {"手続き",
                                                     "手続き名",
                                                     "申請書バージョン",
                                                     "宛先",
                                                     "申請区分",
                                                     "個人_社団の別",
                                                     "社団名",
                                                     "社団名フリガナ",
                                                     "氏名",
                                                     "氏名フリガナ",
                                                     "郵便番号",
                                                     "都道府県",
                                                     "市区町村",
                                                     "町名",
                                                     "住所",
                                                     "電話番号",
                                                     "国籍",
                                                     "欠格事由の有無",
                                                     "免許の番号",
                                                     "呼出符号",
                                                     "廃止年月日",
                                                     "免許の年月日",
                                                     "備考",
                                                     "前納_有無",
                                                     "前納期間",
                                                     "連絡先氏名",
                                                     "連絡先氏名フリガナ",
                                                     "連絡先電話番号",
                                                     "電子メールアドレス",
                                                     "免許状受取方法"};

constexpr bool IsRecordField(std::string_view name) {
    for (std::string_view field : kRecordFields)
        if (field == name) return true;
    return false;
}

// A field name as a form writes it, checked when the program is built: a name that is none of
// kRecordFields does not compile, so a misspelt key can never print as a blank row.
struct RecordField {
    consteval RecordField(const char* field) : name(field) {
        if (!IsRecordField(name)) throw "not a field of the common record (kRecordFields)";
    }
    std::string_view name;
};

// The common record: Japanese field name to display text, plus the flag ERROR and the whole
// number 手数料額.
struct CommonRecord {
    // Set when the code table does not name the procedure: the record then holds only the
    // procedure, an empty licence number and call sign, and no form may print it (error 5).
    bool ERROR = false;
    unsigned long long fee = 0;  // 手数料額, the application fee in yen (new layout only)
    std::string feeText;         // 手数料額 as written when it is not a plain number, else ""
    std::map<std::string, std::string, std::less<>> fields;

    // The field's text; "" when this record has no such field: a field the procedure or the layout
    // does not have (免許の年月日 of an abolition) prints as nothing.
    const std::string& at(RecordField field) const;
    bool has(RecordField field) const { return fields.find(field.name) != fields.end(); }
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
