// Builds the common record of one application, as a conversion does before it draws anything:
// settings file, parse, record (which reads the municipality list). Run from a folder holding
// Tessvik.ini and JichitaiCode.txt; bench/reader_bench.sh times it from start to exit.
#include <cstdio>

#include "file_read.h"
#include "jichitai.h"
#include "reader.h"
#include "settings.h"
#include "tessvik_error.h"
#include "zip_member.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: reader_bench APPLICATION.xml\n");
        return 2;
    }
    ConfigLoad("./Tessvik.ini");
    UseJichitaiCode("./JichitaiCode.txt");
    const std::string xml = files::ReadAll(argv[1], kMaxDocumentBytes).value_or("");
    try {
        XmlDocument doc = ParseXmlTree(xml, nullptr);
        CommonRecord rec = XmlCommon(doc.root());
        std::printf("%s %zu fields, %s\n", rec.at("手続き").c_str(), rec.fields.size(), rec.at("住所").c_str());
    } catch (const TessvikError& e) {
        std::printf("error %d %s\n", NumberOf(e.no), e.option.c_str());
    }
    return 0;
}
