#pragma once
// Small application documents built in code for the statement of matters and the construction
// design sheets, and the code tables and municipality list they are printed with.
#include <string>
#include <string_view>
#include <vector>

#include "jichitai.h"
#include "reader.h"
#include "settings.h"
#include "temp_files.h"
#include "xmlpath.h"

namespace formdoc {

// <p:name>text</p:name>
inline std::string T(std::string_view name, std::string_view text) {
    std::string n(name);
    return "<p:" + n + ">" + std::string(text) + "</p:" + n + ">";
}
// <p:name>children…</p:name>
template <class... Kids>
std::string E(std::string_view name, const Kids&... kids) {
    std::string n(name), body;
    ((body += kids), ...);
    return "<p:" + n + ">" + body + "</p:" + n + ">";
}
inline std::string Cat(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& p : parts) out += p;
    return out;
}

inline std::string Licence(std::string_view area, std::string_view cls, std::string_view serial) {
    return E("免許の番号", T("免許の番号地方部", area), T("免許の番号区分", cls), T("免許の番号_連番部", serial));
}

// The code tables and model table every test prints with.
inline constexpr const char* kSettings =
    "[RADIO]\n1=社団\n3=個人\n"
    "[IDO]\n1=移動しない\n3=陸上、海上及び上空\n"
    "[BAND]\n7=7M\n144=144M\n430=430M\n"
    "[GENGO]\n5=令和\n"
    "[HENKO]\n1=増設\n2=取替\n"
    "[MODULATION]\n1=振幅変調\n3=周波数変調\n"
    "[ANTENNA]\n1=ダイポール\n2=八木\n"
    "[COUNTER]\n1=有\n2=無\n"
    "[関ア第123456号]\nunit1=MODEL-A\ncomment1=固定用\nunit2=MODEL-B\n";

// Settings, and a municipality list in a private folder written once per test program.
inline void UseTestData() {
    static const runtest::TempDir dir;
    static const std::string list = [] {
        std::string path = dir / "JichitaiCode.txt";
        runtest::WriteFile(path, "13000\t東京都\n13101\t千代田区\n13104\t新宿区\nUS\tアメリカ合衆国\n");
        return path;
    }();
    ConfigReset(Settings::Parse(kSettings));
    UseJichitaiCode(list);
}

// One parsed application whose statement element holds `statement`.
class Doc {
public:
    explicit Doc(const std::string& statement) {
        std::string xml =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
            "<申請データ xmlns:p=\"urn:tessvik:test:form\" xmlns:m=\"urn:tessvik:test:form/kousei\">"
            "<m:構成管理情報><m:管理情報><m:手続情報><m:手続ID>D053</m:手続ID></m:手続情報></m:管理情報>"
            "<m:申請書属性情報><m:申請書様式バージョン>0009</m:申請書様式バージョン></m:申請書属性情報>"
            "</m:構成管理情報><p:申請書><p:事項書_工事設計書情報>" +
            statement + "</p:事項書_工事設計書情報></p:申請書></申請データ>";
        doc_ = ParseXmlTree(xml, "UTF-8");
    }
    XmlNode root() const { return doc_.root(); }

private:
    XmlDocument doc_;
};

inline CommonRecord Record(const std::string& procedure, const std::string& version = "0009") {
    CommonRecord rec;
    rec.fields = {{"手続き", procedure},
                  {"申請書バージョン", version},
                  {"申請区分", "変更"},
                  {"免許の番号", "関ア第123456号"},
                  {"呼出符号", "JA1ZZZ"}};
    return rec;
}

}  // namespace formdoc
