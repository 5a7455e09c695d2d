#pragma once
// Parsed fixtures and small edits of them, and the delivered code tables and municipality list,
// as the converter finds them in use.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "xml_tree.h"

using Doc = XmlDocument;

// Parses the bytes as UTF-8; the namespace table comes with the document when it is an application.
Doc ParseXml(std::string_view bytes);
Doc LoadFixture(std::string_view name);
inline XmlNode Root(const Doc& doc) { return doc.root(); }

// Edits of a parsed fixture: the element at path (from the root) gets a new text, or goes.
void SetText(Doc& doc, std::string_view path, std::string_view text);
void Remove(Doc& doc, std::string_view path);

// Loads data/Tessvik.ini as the run's settings and reads names from data/JichitaiCode.txt; the
// municipality table starts empty.
class InstalledData : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};
