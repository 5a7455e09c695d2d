/*
 * Fills the common record of an application document. XmlCommon first reads the procedure ID and
 * its name from the settings table. It stops with ERROR set when the name is missing; otherwise it
 * reads the layout version, which picks the element paths for the station, disqualification and
 * contact fields. ReadApplicant, ReadStation and ReadContact each write their own keys into
 * rec.fields. Coded values become text through the settings tables and the municipality list, and
 * an unknown code gives an empty field; the remaining functions each turn one node or string into
 * printed text.
 */
#include "reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "decimal_number.h"
#include "jichitai.h"
#include "procedures.h"
#include "settings.h"
#include "utf8.h"
#include "xmlpath.h"

namespace {

constexpr std::string_view kIndividual = "個人";

// Counts UTF-8 characters, not bytes: a postal code may be typed in full-width digits.
std::vector<std::string_view> Characters(std::string_view text) {
    std::vector<std::string_view> chars;
    for (size_t i = 0; i < text.size();) {
        // Each step advances by one character's byte length, so a three-byte full-width digit
        // counts once: "１２３4567" gives seven entries.
        const size_t len = utf8::CharacterAt(text, i).length;
        chars.push_back(text.substr(i, len));
        i += len;
    }
    return chars;
}

// Empty text passes, so ParseWhole reads "" as 0 and IsPlainDecimal accepts ".", "5." and ".5".
bool IsDigits(std::string_view text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// Digits with at most one decimal point: what the service writes for powers. Anything else (a
// sign, separators, blanks, an exponent) is printed as written rather than guessed at.
bool IsPlainDecimal(std::string_view text) {
    // Only the first dot splits the text; a second one lands in the fraction and fails IsDigits,
    // so "1.2.3" is printed as written.
    size_t dot = text.find('.');
    if (dot == std::string_view::npos) return IsDigits(text);
    return IsDigits(text.substr(0, dot)) && IsDigits(text.substr(dot + 1));
}

// The result is empty unless the advance flag is "有", which XmlUmu gives for "1". A period
// category of "1" gives the fixed sentence; any other category gives the year count in brackets,
// an empty count included.
std::string AdvancePeriod(XmlNode advance, const std::string& wanted) {
    if (wanted != "有") return "";
    if (TextAt(advance, "p:前納に係る期間/p:前納に係る期間区分") == "1")
        return "無線局の免許の有効期間まで前納します。";
    return "その他（" + TextAt(advance, "p:前納に係る期間/p:年") + "年）";
}

void ReadApplicant(XmlNode root, CommonRecord& rec) {
    auto& f = rec.fields;
    XmlNode app = Need(root, "p:申請書/p:申請者等情報");
    f["個人_社団の別"] = ConfigGet("RADIO", TextAt(app, "p:団体_個人の別"));
    // The comparison is with the RADIO table's value, not with the raw code. A code the table
    // lacks maps to something other than kIndividual and so takes the group branch.
    if (f["個人_社団の別"] == kIndividual) {
        f["社団名"] = "";
        f["社団名フリガナ"] = "";
        f["氏名"] = TextAt(app, "p:社団名_クラブ名_又は氏名");
        f["氏名フリガナ"] = TextAt(app, "p:社団名_クラブ名_又は氏名フリガナ");
    } else {
        f["社団名"] = TextAt(app, "p:社団名_クラブ名_又は氏名");
        f["社団名フリガナ"] = TextAt(app, "p:社団名_クラブ名_又は氏名フリガナ");
        f["氏名"] = TextAt(app, "p:代表者名");
        f["氏名フリガナ"] = TextAt(app, "p:代表者名フリガナ");
    }
    f["郵便番号"] = XmlPostalCode(TextAt(app, "p:郵便番号"));
    // The prefecture and municipality are codes in the municipality list; an unknown code leaves
    // its part empty, and 住所 then lacks it.
    f["都道府県"] = GetJichitai(TextAt(app, "p:住所/p:都道府県_市区町村/p:都道府県"));
    f["市区町村"] = GetJichitai(TextAt(app, "p:住所/p:都道府県_市区町村/p:市区町村"));
    f["町名"] = TextAt(app, "p:住所/p:町_丁目");
    // This runs after the three parts are set and joins them with no separator.
    f["住所"] = f["都道府県"] + f["市区町村"] + f["町名"];
    f["電話番号"] = TextAt(app, "p:電話番号");
    f["国籍"] = GetJichitai(TextAt(app, "p:国籍"));
}

// The licence fields sit in a different element for each procedure and layout.
void ReadStation(XmlNode root, bool newLayout, CommonRecord& rec) {
    auto& f = rec.fields;
    // XmlCommon sets this ID before calling here. Any ID other than abolition or change, relicence
    // and new-station included, takes the last branch.
    const std::string& id = f["手続き"];
    if (id == procedure::kAbolition) {
        XmlNode st = Need(root, "p:申請書/p:廃止情報");
        f["免許の番号"] = XmlMenkyo(Need(st, "p:免許の番号"));
        f["呼出符号"] = TextAt(st, "p:呼出符号");
        f["廃止年月日"] = XmlDate(Need(st, "p:廃止する年月日"));
        f["備考"] = TextOr(st, "p:廃止_備考");
    } else if (id == procedure::kChange) {
        XmlNode st = Need(root, "p:申請書/p:事項書_工事設計書情報/p:無線局の種別等");
        f["免許の番号"] = XmlMenkyo(Need(st, "p:免許の番号"));
        f["呼出符号"] = TextAt(st, "p:呼出符号");
        f["備考"] = "";
    } else {
        // In the new layout the licence fields sit directly under p:申請書; in the old one they sit
        // under p:再免許情報.
        XmlNode st = newLayout ? Need(root, "p:申請書") : Need(root, "p:申請書/p:再免許情報");
        f["免許の番号"] = XmlMenkyo(Need(st, "p:免許の番号"));
        f["呼出符号"] = TextAt(st, "p:呼出符号");
        f["免許の年月日"] = XmlDate(Need(st, "p:免許の年月日"));
        f["備考"] = TextOr(st, "p:備考/p:備考_入力欄");
    }
}

void ReadContact(XmlNode root, bool newLayout, CommonRecord& rec) {
    auto& f = rec.fields;
    if (!newLayout) {
        // The old layout has no contact element, so all four keys are set empty and still exist.
        f["連絡先氏名"] = f["連絡先氏名フリガナ"] = f["連絡先電話番号"] = f["電子メールアドレス"] = "";
        return;
    }
    XmlNode c = Need(root, "p:申請書/p:申請者等情報/p:申請に関する連絡責任者");
    f["連絡先氏名"] = TextAt(c, "p:氏名");
    f["連絡先氏名フリガナ"] = TextAt(c, "p:氏名フリガナ");
    f["連絡先電話番号"] = TextAt(c, "p:電話番号");
    f["電子メールアドレス"] = TextAt(c, "p:電子メールアドレス");
}

}  // namespace

const std::string& CommonRecord::at(RecordField field) const {
    static const std::string empty;
    auto it = fields.find(field.name);
    return it == fields.end() ? empty : it->second;
}

// feeText is set only when the fee text failed to parse; such text prints as written. A parsed fee
// is grouped: 3550 prints as "3,550".
std::string CommonRecord::FeeAmount() const { return feeText.empty() ? GroupThousands(fee) : feeText; }

// The ID comes back even when the table has no name for it, so the caller can still show which ID
// was filed.
std::pair<std::string, std::string> XmlTetsuzuki(XmlNode root) {
    std::string id = TextAt(root, "m:構成管理情報/m:管理情報/m:手続情報/m:手続ID");
    std::string name = ConfigGet("TETUZUKI", id);
    return {std::move(id), std::move(name)};
}

std::string XmlVersion(XmlNode root) { return TextAt(root, "m:構成管理情報/m:申請書属性情報/m:申請書様式バージョン"); }

CommonRecord XmlCommon(XmlNode root) {
    NeedApplication(root);
    CommonRecord rec;
    auto& f = rec.fields;
    auto [id, name] = XmlTetsuzuki(root);
    f["手続き"] = id;
    f["手続き名"] = name;
    if (name.empty()) {
        // A procedure the code table does not name cannot be printed; the conversion reports it.
        rec.ERROR = true;
        f["免許の番号"] = "";
        f["呼出符号"] = "";
        return rec;
    }
    const std::string version = XmlVersion(root);
    const bool newLayout = IsNewLayout(version);
    f["申請書バージョン"] = version;
    f["宛先"] = ConfigGet("ATESAKI", TextAt(root, "p:申請書/p:申請事項/p:宛先"));
    f["申請区分"] = ConfigGet("SHINSEI", TextAt(root, "p:申請書/p:申請事項/p:申請区分"));
    ReadApplicant(root, rec);
    f["欠格事由の有無"] =
        XmlUmu(Need(root, newLayout ? "p:申請書/p:欠格事由"
                                    : "p:申請書/p:再免許情報/p:無線局事項書及び工事設計書の内容/p:欠格事由の有無"));
    // ReadStation branches on f["手続き"], so it must run after that field is set.
    ReadStation(root, newLayout, rec);

    XmlNode advance = Need(root, "p:申請書/p:電波利用料の前納の申出");
    f["前納_有無"] = XmlUmu(Need(advance, "p:前納_有無"));
    // This needs 前納_有無 to be set on the line above.
    f["前納期間"] = AdvancePeriod(advance, f["前納_有無"]);

    ReadContact(root, newLayout, rec);
    if (newLayout) {
        std::string fee = TextAt(root, "p:申請書/p:申請手数料/p:手数料額");
        // Text that is not all digits, or too large for unsigned long long, is kept as text. Empty
        // text parses as a fee of 0 and prints "0".
        if (!ParseWhole(fee, rec.fee)) rec.feeText = fee;
        f["免許状受取方法"] = XmlReceipt(TextAt(root, "p:申請書/p:免許状受取方法/p:免許状受取区分"));
    }
    return rec;
}

std::string XmlDate(XmlNode node) {
    std::string era = ConfigGet("GENGO", TextAt(node, "p:年号"));
    // Without an era the year means nothing; the date is left blank rather than half printed.
    if (era.empty()) return "";
    return era + TextAt(node, "p:年") + "年" + TextAt(node, "p:月") + "月" + TextAt(node, "p:日") + "日";
}

// Without the area part the whole number is blank, not a partial "第…号".
std::string XmlMenkyo(XmlNode node) {
    std::string area = TextAt(node, "p:免許の番号地方部");
    if (area.empty()) return "";
    return area + TextAt(node, "p:免許の番号区分") + "第" + TextAt(node, "p:免許の番号_連番部") + "号";
}

// The power is truncated to a whole number of the largest unit that gives at least one: "2000"
// gives "2kW" and "20" gives "20W". Zero or anything under 1 nW gives "".
std::string XmlPower(std::string_view power) {
    if (!IsPlainDecimal(power)) return std::string(power);
    // A figure too large for a double prints as nothing, as one too small does.
    const double watts = DecimalToDouble(power).value_or(0);
    static constexpr struct {
        double divisor;
        const char* unit;
    } kUnits[] = {{1000, "kW"}, {1, "W"}, {0.001, "mW"}, {0.000001, "uW"}, {0.000000001, "nW"}};
    for (const auto& u : kUnits) {
        double q = watts / u.divisor;
        if (std::floor(q) == 0) continue;
        // The largest double divided by 1000 has 306 integer digits, so 400 bytes hold it with its
        // unit.
        char buf[400];
        std::snprintf(buf, sizeof buf, "%.0f%s", std::trunc(q), u.unit);
        return buf;
    }
    return "";
}

// The old layout prefers p:届出番号. Otherwise it joins the symbol and serial parts with "-", and the
// hyphen is added only when a serial exists.
std::string XmlGiteki(XmlNode node, std::string_view version) {
    if (IsNewLayout(version)) return Text(node);
    std::string number = TextOr(node, "p:届出番号");
    if (!number.empty()) return number;
    number = TextAt(node, "p:技適_番号/p:技適_番号_記号部");
    std::string serial = TextAt(node, "p:技適_番号/p:技適_番号_番号部");
    if (!serial.empty()) number += "-" + serial;
    return number;
}

// Anything but exactly "1", such as "", "01" or "2", gives "無".
std::string XmlUmu(XmlNode node) { return Text(node) == "1" ? "有" : "無"; }

bool IsNewLayout(std::string_view version) { return version >= std::string_view("0009"); }

std::string GroupThousands(unsigned long long value) {
    std::string digits = std::to_string(value);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before each digit that starts a group of three counted from the right:
        // "1234567" becomes "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// The result is the first three characters, a hyphen, then at most four more; anything after is
// dropped. "1000001" gives "100-0001", "123" gives "123-" and "" gives "-".
std::string XmlPostalCode(std::string_view text) {
    auto chars = Characters(text);
    std::string out;
    for (size_t i = 0; i < chars.size() && i < 7; ++i) {
        if (i == 3) out += '-';
        out += chars[i];
    }
    if (chars.size() <= 3) out += '-';
    return out;
}

std::string XmlReceipt(std::string_view category) {
    static constexpr const char* kMethods[] = {"", "返信用封筒別送", "窓口受領",
                                               "送料受取人払いによる受領(料金:500円)"};
    unsigned long long index = 0;
    // A category the table does not know prints as its code, so the user still sees what was filed.
    if (!ParseWhole(category, index) || index > 3) return std::string(category);
    return kMethods[index];
}

bool ParseWhole(std::string_view text, unsigned long long& value) {
    if (!IsDigits(text)) return false;
    value = 0;
    if (text.empty()) return true;
    // IsDigits has already ruled out signs and blanks. An out-of-range value makes from_chars fail
    // and leave value untouched, so it stays 0.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}
