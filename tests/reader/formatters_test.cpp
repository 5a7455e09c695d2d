// The field formatters as tables of cases.
#include <gtest/gtest.h>

#include <climits>

#include "reader.h"
#include "reader_support.h"
#include "settings.h"
#include "xmlpath.h"

namespace {

struct TextCase {
    std::string_view in, out;
};

// Double-precision arithmetic decides the last digit: 0.7 / 0.001 is 699.99..., truncated.
// clang-format off
constexpr TextCase kPower[] = {
    {"", ""}, {"0", ""}, {"0.0", ""}, {".", ""}, {"1000", "1kW"}, {"1500", "1kW"}, {"999", "999W"},
    {"2.5", "2W"}, {"50", "50W"}, {"1.", "1W"}, {"0.5", "500mW"}, {".5", "500mW"}, {"0.7", "699mW"},
    {"0.001", "1mW"}, {"0.0005", "500uW"}, {"0.000001", "1uW"}, {"0.000000001", "1nW"},
    {"0.0000000005", ""}, {"1000000", "1000kW"}, {"007", "7W"},
    // Not plain decimals: printed as written rather than guessed at.
    {"-5", "-5"}, {"+5", "+5"}, {"1,000", "1,000"}, {" 50", " 50"}, {"50 ", "50 "}, {"1e3", "1e3"},
    {"5W", "5W"}, {"1.2.3", "1.2.3"}, {"５０", "５０"},
};
// clang-format on
TEST(XmlPower, Table) {
    for (const auto& c : kPower) EXPECT_EQ(XmlPower(c.in), c.out) << "'" << c.in << "'";
}

// clang-format off
constexpr TextCase kPostal[] = {
    {"1234567", "123-4567"}, {"123", "123-"}, {"12", "12-"}, {"", "-"}, {"1234", "123-4"},
    {"123456789", "123-4567"}, {"１２３４５６７", "１２３-４５６７"}, {"123-4567", "123--456"},
};
// clang-format on
TEST(XmlPostalCode, Table) {
    for (const auto& c : kPostal) EXPECT_EQ(XmlPostalCode(c.in), c.out) << "'" << c.in << "'";
}

// clang-format off
constexpr TextCase kReceipt[] = {
    {"", ""}, {"0", ""}, {"1", "返信用封筒別送"}, {"2", "窓口受領"}, {"3", "送料受取人払いによる受領(料金:500円)"},
    {"03", "送料受取人払いによる受領(料金:500円)"},
    // Outside the table, or no number: the code itself, so the user still sees what was filed.
    {"4", "4"}, {"99", "99"}, {"x", "x"}, {"-1", "-1"}, {" 3", " 3"},
    {"99999999999999999999999", "99999999999999999999999"},
};
// clang-format on
TEST(XmlReceipt, Table) {
    for (const auto& c : kReceipt) EXPECT_EQ(XmlReceipt(c.in), c.out) << "'" << c.in << "'";
}

TEST(GroupThousands, Table) {
    // clang-format off
    const std::pair<unsigned long long, std::string_view> cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {1950, "1,950"}, {123456, "123,456"},
        {1234567, "1,234,567"}, {ULLONG_MAX, "18,446,744,073,709,551,615"}};
    for (const auto& [in, out] : cases) EXPECT_EQ(GroupThousands(in), out) << in;
}

TEST(IsNewLayout, ComparesVersionsAsText) {
    const std::pair<std::string_view, bool> cases[] = {
        {"0009", true}, {"0010", true}, {"1", true}, {"0008", false}, {"0001", false}, {"", false}, {"009", true}};
    for (const auto& [version, isNew] : cases) EXPECT_EQ(IsNewLayout(version), isNew) << version;
}

// The element formatters read children under the application namespace.
constexpr std::string_view kHead = R"(<r xmlns:p="urn:x"><p:申請書/>)";

Doc Wrap(const std::string& body) { return ParseXml(std::string(kHead) + body + "</r>"); }

std::string Elem(const char* name, std::string_view text) {
    return std::string("<p:") + name + ">" + std::string(text) + "</p:" + name + ">";
}

class Formatters : public ::testing::Test {
protected:
    void SetUp() override { ConfigReset(Settings::Parse("[GENGO]\n4 = 平成\n5 = 令和\n")); }
    void TearDown() override { ConfigReset(); }
};

TEST_F(Formatters, XmlDate) {
    struct Case {
        std::string_view era, year, month, day, out;
    };
    // clang-format on
    // clang-format off
    constexpr Case cases[] = {
        {"5", "2", "4", "1", "令和2年4月1日"},
        {"4", "30", "12", "05", "平成30年12月05日"},  // written as given, zeros kept
        {"5", " 7", "", "1", "令和 7年月1日"},
        {"", "2", "4", "1", ""},  // no era: nothing, whatever else is filled
        {"9", "2", "4", "1", ""},  // an era the table lacks
    };
    // clang-format on
    for (const auto& c : cases) {
        Doc doc = Wrap("<p:d>" + Elem("年号", c.era) + Elem("年", c.year) + Elem("月", c.month) + Elem("日", c.day) +
                       "</p:d>");
        EXPECT_EQ(XmlDate(Need(Root(doc), "p:d")), c.out) << c.era << "/" << c.year;
    }
}

TEST_F(Formatters, XmlMenkyo) {
    struct Case {
        std::string_view area, cls, serial, out;
    };
    // clang-format off
    constexpr Case cases[] = {
        {"関", "ア", "123456", "関ア第123456号"},
        {"近", "", "7890", "近第7890号"},
        {"", "ア", "123456", ""},  // no area part: no licence number at all
        {"", "", "", ""},
    };
    // clang-format on
    for (const auto& c : cases) {
        Doc doc = Wrap("<p:n>" + Elem("免許の番号地方部", c.area) + Elem("免許の番号区分", c.cls) +
                       Elem("免許の番号_連番部", c.serial) + "</p:n>");
        EXPECT_EQ(XmlMenkyo(Need(Root(doc), "p:n")), c.out) << c.area << c.cls << c.serial;
    }
}

TEST_F(Formatters, XmlUmuIsYesOnlyForExactlyOne) {
    // clang-format off
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"1", "有"}, {"0", "無"}, {"", "無"}, {" 1", "無"}, {"1 ", "無"}, {"01", "無"}, {"有", "無"}};
    for (const auto& [in, out] : cases) {
        Doc doc = Wrap(Elem("u", in));
        EXPECT_EQ(XmlUmu(Need(Root(doc), "p:u")), out) << "'" << in << "'";
    }
}

TEST_F(Formatters, XmlGiteki) {
    struct Case {
        std::string_view version, element, out;
    };
    // clang-format on
    // clang-format off
    const Case cases[] = {
        {"0009", "<p:g>001KN101</p:g>", "001KN101"},
        {"0010", "<p:g> 001KN101 </p:g>", " 001KN101 "},
        {"0009", "<p:g/>", ""},
        // Old layout: the notification number first, else symbol and number parts.
        {"0008", "<p:g><p:届出番号>T12345</p:届出番号><p:技適_番号><p:技適_番号_記号部>001KN</p:技適_番号_記号部>"
                 "<p:技適_番号_番号部>101</p:技適_番号_番号部></p:技適_番号></p:g>", "T12345"},
        {"0008", "<p:g><p:届出番号/><p:技適_番号><p:技適_番号_記号部>001KN</p:技適_番号_記号部>"
                 "<p:技適_番号_番号部>101</p:技適_番号_番号部></p:技適_番号></p:g>", "001KN-101"},
        {"", "<p:g><p:技適_番号><p:技適_番号_記号部>ABC</p:技適_番号_記号部>"
             "<p:技適_番号_番号部/></p:技適_番号></p:g>", "ABC"},
        {"0001", "<p:g><p:技適_番号><p:技適_番号_記号部/><p:技適_番号_番号部>7</p:技適_番号_番号部></p:技適_番号></p:g>",
         "-7"},
    };
    // clang-format on
    for (const auto& c : cases) {
        Doc doc = Wrap(std::string(c.element));
        EXPECT_EQ(XmlGiteki(Need(Root(doc), "p:g"), c.version), c.out) << c.element;
    }
}

}  // namespace
