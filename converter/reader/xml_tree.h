#pragma once
// The parsed application document: a small element tree of our own, built by expat. It keeps
// only what the path lookups read: each element's namespace, local name, its own text before the
// first child element, and its place among the others. Attributes, comments and processing
// instructions are not kept.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

// The namespace prefix table. p is the application form's namespace, m its configuration
// management sub-namespace (p + "/kousei"), ds the XML-Signature namespace. p and m are empty
// when the document has no application element.
struct NamespaceTable {
    std::string p;
    std::string m;
    std::string ds = "http://www.w3.org/2000/09/xmldsig#";
};

struct XmlElement {
    std::string_view uri;    // namespace URI, "" for none
    std::string_view local;  // local name
    std::string text;        // character content before the first child element, as written
    const XmlElement* parent = nullptr;
    const XmlElement* firstChild = nullptr;
    const XmlElement* nextSibling = nullptr;
    const NamespaceTable* ns = nullptr;  // the prefixes of the document the element belongs to
};
using XmlNode = const XmlElement*;

// Limits that keep a hostile document's cost linear in its size. A real application has a few
// hundred elements nested about ten deep.
inline constexpr int kMaxDepth = 256;
inline constexpr std::size_t kMaxElements = 100000;

class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;

    XmlNode root() const;
    const NamespaceTable& ns() const;

    // Edits for tests that vary a parsed fixture: the element's text is replaced, or the element
    // leaves its parent.
    void SetText(XmlNode element, std::string_view text);
    void Remove(XmlNode element);

    struct Tree;

private:
    explicit XmlDocument(std::unique_ptr<Tree> tree);
    friend XmlDocument ParseXmlTree(std::string_view bytes, const char* encoding);
    std::unique_ptr<Tree> tree_;
};

// Parses the bytes into a tree. `encoding` ("UTF-8") overrides the document's own declaration;
// nullptr lets the declaration or a byte-order mark decide among UTF-8, UTF-16, ISO-8859-1 and
// US-ASCII. Throws TessvikError, error 5 (FormDifferent), with the reason for a document that is
// not well-formed, has a document type declaration, or passes the limits above. The namespace table is taken from the
// root's child element 申請書 when there is one.
XmlDocument ParseXmlTree(std::string_view bytes, const char* encoding);
