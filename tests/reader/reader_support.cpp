#include "reader_support.h"

#include <libxml/parser.h>
#include <unistd.h>

#include "fixture_zip.h"
#include "jichitai.h"
#include "settings.h"
#include "xmlpath.h"

namespace fs = std::filesystem;

Doc ParseXml(std::string_view bytes) {
    Doc doc(xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), "shinsei.xml", nullptr, XML_PARSE_NONET));
    if (!doc) throw std::runtime_error("not well-formed");
    try {
        SetNamespacesFrom(Root(doc));
    } catch (...) {
        // Tests of documents that are no application set up the table themselves.
    }
    return doc;
}

Doc LoadFixture(std::string_view name) { return ParseXml(fixture::Read(name)); }

void SetText(const Doc& doc, std::string_view path, std::string_view text) {
    xmlNodePtr node = Need(Root(doc), path);
    std::string content(text);
    xmlNodeSetContent(node, nullptr);
    xmlNodeAddContentLen(node, reinterpret_cast<const xmlChar*>(content.data()), static_cast<int>(content.size()));
}

void Remove(const Doc& doc, std::string_view path) {
    xmlNodePtr node = Need(Root(doc), path);
    xmlUnlinkNode(node);
    xmlFreeNode(node);
}

void InstalledData::SetUp() {
    home_ = fs::current_path();
    dir = fs::temp_directory_path() / ("reader_test_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(fs::path(TESSVIK_DATA_DIR) / "JichitaiCode.txt", dir / "JichitaiCode.txt");
    fs::current_path(dir);
    ConfigLoad(std::string(TESSVIK_DATA_DIR) + "/Tessvik.ini");
    ResetJichitaiCode();
}

void InstalledData::TearDown() {
    ResetJichitaiCode();
    ConfigReset();
    fs::current_path(home_);
    fs::remove_all(dir);
}
