// Path lookups: every form reads the document through these, so their matching rules decide what
// prints and what ends a run in error 5.
#include <gtest/gtest.h>

#include "reader_support.h"
#include "tessvik_error.h"
#include "xmlpath.h"

namespace {

// The first p:a has no p:b/p:c; the second has two, the third one more. An element of the same
// local name in another namespace and an unprefixed one must never match.
constexpr std::string_view kTree = R"(<?xml version="1.0"?>
<r xmlns:p="urn:x:form" xmlns:m="urn:x:form/kousei" xmlns:q="urn:x:other">
  <p:申請書/>
  <p:a><p:b>no c here</p:b></p:a>
  <p:a>
    <q:b><p:c>other namespace</p:c></q:b>
    <b><p:c>no namespace</p:c></b>
    <p:b><p:c>first</p:c><p:c>second</p:c></p:b>
  </p:a>
  <p:a><p:b><p:c>third</p:c></p:b></p:a>
  <m:a><p:b><p:c>kousei</p:c></p:b></m:a>
  <p:t>  lead <![CDATA[<cdata>]]> tail <p:x>child</p:x> after child </p:t>
  <p:e/>
  <p:e2><!-- only a comment --></p:e2>
</r>)";

class XmlPath : public ::testing::Test {
protected:
    Doc doc = ParseXml(kTree);
    XmlNode root = Root(doc);
};

TEST_F(XmlPath, NamespacesComeFromTheApplicationElement) {
    EXPECT_EQ(doc.ns().p, "urn:x:form");
    EXPECT_EQ(doc.ns().m, "urn:x:form/kousei");
    EXPECT_EQ(doc.ns().ds, "http://www.w3.org/2000/09/xmldsig#");
}

TEST_F(XmlPath, EachDocumentKeepsItsOwnPrefixes) {
    // Another document read meanwhile, in other namespaces, changes nothing for this one.
    Doc other = ParseXml(R"(<r xmlns:p="urn:y"><p:申請書/><p:a><p:b><p:c>y</p:c></p:b></p:a></r>)");
    EXPECT_EQ(Text(Find(root, "p:a/p:b/p:c")), "first");
    EXPECT_EQ(Text(Find(Root(other), "p:a/p:b/p:c")), "y");
}

TEST_F(XmlPath, FindTakesTheFirstElementTheWholePathReaches) {
    // Not the first p:a (it has no p:c): the search goes on to later alternatives at every step.
    EXPECT_EQ(Text(Find(root, "p:a/p:b/p:c")), "first");
    EXPECT_EQ(Text(Find(root, "m:a/p:b/p:c")), "kousei");
    EXPECT_EQ(Text(Find(root, "p:a/p:b")), "no c here");
    EXPECT_EQ(Find(root, "p:a/p:b/p:missing"), nullptr);
    EXPECT_EQ(Find(root, "p:b"), nullptr) << "paths are relative to the base, not searched anywhere";
    EXPECT_EQ(Find(root, "q:a"), nullptr) << "an unknown prefix matches nothing";
    EXPECT_EQ(Find(nullptr, "p:a"), nullptr);
}

TEST_F(XmlPath, FindAllKeepsDocumentOrderAndSkipsOtherNamespaces) {
    std::vector<std::string> texts;
    for (XmlNode n : FindAll(root, "p:a/p:b/p:c")) texts.push_back(Text(n));
    EXPECT_EQ(texts, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(FindAll(root, "p:a").size(), 3u);
    EXPECT_TRUE(FindAll(root, "p:none").empty());
}

TEST_F(XmlPath, TextIsTheOwnContentBeforeTheFirstChildUntrimmed) {
    EXPECT_EQ(Text(Find(root, "p:t")), "  lead <cdata> tail ");
    EXPECT_EQ(Text(Find(root, "p:t/p:x")), "child");
    EXPECT_EQ(Text(Find(root, "p:e")), "");
    EXPECT_EQ(Text(Find(root, "p:e2")), "");
    EXPECT_EQ(Text(nullptr), "");
    EXPECT_EQ(TextOr(root, "p:none"), "");
    EXPECT_EQ(TextAt(root, "p:t/p:x"), "child");
}

TEST_F(XmlPath, AMissingElementIsError5NamingItsWholePath) {
    XmlNode a = Find(root, "p:a");
    try {
        Need(a, "p:b/p:c");
        FAIL() << "no error";
    } catch (const TessvikError& e) {
        EXPECT_EQ(e.no, ErrorNumber::FormDifferent);
        EXPECT_EQ(e.option, "p:a/p:b/p:c");
    }
    EXPECT_THROW(TextAt(root, "p:none"), TessvikError);
}

TEST(XmlPathDocument, ADocumentWithoutTheApplicationElementIsError5) {
    for (std::string_view xml :
         {R"(<r xmlns:p="urn:x"><p:other/></r>)", R"(<r><申請書/></r>)", R"(<申請書 xmlns="urn:x"/>)"}) {
        Doc doc = ParseXml(xml);
        try {
            NeedApplication(Root(doc));
            ADD_FAILURE() << xml;
        } catch (const TessvikError& e) {
            EXPECT_EQ(e.no, ErrorNumber::FormDifferent);
            EXPECT_FALSE(e.option.empty());
        }
    }
    // Nor does any path match there, not even among elements of no namespace.
    Doc doc = ParseXml(R"(<r><申請書><a/></申請書></r>)");
    EXPECT_EQ(Find(Root(doc), "p:申請書"), nullptr);
    EXPECT_EQ(Find(Root(doc), "p:申請書/p:a"), nullptr);
}

}  // namespace
