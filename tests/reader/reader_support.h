#pragma once
// Parsed fixtures and small edits of them, and a working folder that holds the delivered code
// tables and municipality list, as the converter finds them in use.
#include <gtest/gtest.h>
#include <libxml/tree.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct DocFree {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using Doc = std::unique_ptr<xmlDoc, DocFree>;

// Parses the bytes; the namespace table is taken from the document when it is an application.
Doc ParseXml(std::string_view bytes);
Doc LoadFixture(std::string_view name);
inline xmlNodePtr Root(const Doc& doc) { return xmlDocGetRootElement(doc.get()); }

// Edits of a parsed fixture: the element at path (from the root) gets a new text, or goes.
void SetText(const Doc& doc, std::string_view path, std::string_view text);
void Remove(const Doc& doc, std::string_view path);

// Runs each test in a fresh temporary folder holding data/Tessvik.ini (also loaded as the run's
// settings) and data/JichitaiCode.txt; the municipality table starts empty.
class InstalledData : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::filesystem::path dir;

private:
    std::filesystem::path home_;
};
