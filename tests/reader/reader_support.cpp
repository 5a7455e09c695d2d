/*
 * Parses fixtures as UTF-8 and edits them at paths that must exist, and around each InstalledData
 * test loads and then clears the installed settings and municipality codes.
 */
#include "reader_support.h"

#include "fixture_zip.h"
#include "jichitai.h"
#include "settings.h"
#include "xmlpath.h"

Doc ParseXml(std::string_view bytes) { return ParseXmlTree(bytes, "UTF-8"); }

Doc LoadFixture(std::string_view name) { return ParseXml(fixture::Read(name)); }

// Need throws error 5 naming the path when the fixture lacks it, so a mistyped path fails the test
// instead of silently editing nothing.
void SetText(Doc& doc, std::string_view path, std::string_view text) { doc.SetText(Need(Root(doc), path), text); }

void Remove(Doc& doc, std::string_view path) { doc.Remove(Need(Root(doc), path)); }

void InstalledData::SetUp() {
    ConfigLoad(std::string(TESSVIK_DATA_DIR) + "/Tessvik.ini");
    UseJichitaiCode(std::string(TESSVIK_DATA_DIR) + "/JichitaiCode.txt");
}

void InstalledData::TearDown() {
    UseJichitaiCode("");
    ConfigReset();
}
