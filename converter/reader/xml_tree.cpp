#include "xml_tree.h"

#include <expat.h>

#include <climits>
#include <deque>
#include <set>
#include <vector>

#include "tessvik_error.h"

struct XmlDocument::Tree {
    std::deque<XmlElement> elements;           // addresses stay put as elements are added
    std::set<std::string, std::less<>> names;  // each namespace and local name stored once
    NamespaceTable ns;
    XmlElement* root = nullptr;

    std::string_view Intern(std::string_view name) {
        auto it = names.find(name);
        if (it == names.end()) it = names.emplace(name).first;
        return *it;
    }
};

namespace {

// expat hands a namespaced name over as URI, this separator and the local name. A local name
// never holds a line break, so the last one splits the two.
constexpr char kSeparator = '\n';

class Builder {
public:
    Builder(XmlDocument::Tree& tree, XML_Parser parser) : tree_(tree), parser_(parser) {}

    static void XMLCALL Start(void* self, const XML_Char* name, const XML_Char**) {
        static_cast<Builder*>(self)->Open(name);
    }
    static void XMLCALL End(void* self, const XML_Char*) {
        auto* b = static_cast<Builder*>(self);
        // expat may still end an element whose start was refused; it was never opened here.
        if (!b->refusal_.empty()) return;
        b->open_.pop_back();
        b->lastChild_.pop_back();
    }
    static void XMLCALL Characters(void* self, const XML_Char* s, int len) {
        auto* b = static_cast<Builder*>(self);
        // Only the text before the first child element is ever read.
        if (!b->open_.empty() && !b->open_.back()->firstChild)
            b->open_.back()->text.append(s, static_cast<size_t>(len));
    }
    static void XMLCALL Doctype(void* self, const XML_Char*, const XML_Char*, const XML_Char*, int) {
        // The service never writes one. Its entities would either be expanded into the printed
        // fields or dropped from them, so such a document is refused before its subset is read.
        static_cast<Builder*>(self)->Refuse("the document has a document type declaration");
    }

    const std::string& refusal() const { return refusal_; }

private:
    void Open(std::string_view name) {
        if (!refusal_.empty()) return;
        if (open_.size() >= static_cast<size_t>(kMaxDepth))
            return Refuse("the elements nest deeper than " + std::to_string(kMaxDepth) + " levels");
        if (tree_.elements.size() >= kMaxElements)
            return Refuse("the document has more than " + std::to_string(kMaxElements) + " elements");
        XmlElement& e = tree_.elements.emplace_back();
        size_t sep = name.rfind(kSeparator);
        if (sep != std::string_view::npos) {
            e.uri = tree_.Intern(name.substr(0, sep));
            name.remove_prefix(sep + 1);
        }
        e.local = tree_.Intern(name);
        e.ns = &tree_.ns;
        if (open_.empty()) {
            tree_.root = &e;
        } else {
            e.parent = open_.back();
            if (XmlElement* last = lastChild_.back())
                last->nextSibling = &e;
            else
                open_.back()->firstChild = &e;
            lastChild_.back() = &e;
        }
        open_.push_back(&e);
        lastChild_.push_back(nullptr);
    }

    void Refuse(std::string reason) {
        if (refusal_.empty()) refusal_ = std::move(reason);
        XML_StopParser(parser_, XML_FALSE);
    }

    XmlDocument::Tree& tree_;
    XML_Parser parser_;
    std::vector<XmlElement*> open_;       // the elements not yet closed, outermost first
    std::vector<XmlElement*> lastChild_;  // the last child so far of each of them
    std::string refusal_;
};

struct ParserFree {
    void operator()(XML_Parser p) const { XML_ParserFree(p); }
};

// p is the namespace of the root's child element 申請書; without one the document is no
// application, and p and m stay empty so that no path matches elements of no namespace.
void TakeNamespaces(XmlDocument::Tree& tree) {
    if (!tree.root) return;
    for (const XmlElement* child = tree.root->firstChild; child; child = child->nextSibling)
        if (child->local == "申請書" && !child->uri.empty()) {
            tree.ns.p = child->uri;
            tree.ns.m = tree.ns.p + "/kousei";
            return;
        }
}

}  // namespace

XmlDocument::XmlDocument() : tree_(std::make_unique<Tree>()) {}
XmlDocument::XmlDocument(std::unique_ptr<Tree> tree) : tree_(std::move(tree)) {}
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

XmlNode XmlDocument::root() const { return tree_->root; }
const NamespaceTable& XmlDocument::ns() const { return tree_->ns; }

void XmlDocument::SetText(XmlNode element, std::string_view text) {
    // Every element belongs to this document's tree, which is not const here.
    const_cast<XmlElement*>(element)->text = text;
}

void XmlDocument::Remove(XmlNode element) {
    auto* parent = const_cast<XmlElement*>(element->parent);
    if (!parent) {
        tree_->root = nullptr;
        return;
    }
    if (parent->firstChild == element) {
        parent->firstChild = element->nextSibling;
        return;
    }
    for (auto* c = const_cast<XmlElement*>(parent->firstChild); c; c = const_cast<XmlElement*>(c->nextSibling))
        if (c->nextSibling == element) {
            c->nextSibling = element->nextSibling;
            return;
        }
}

XmlDocument ParseXmlTree(std::string_view bytes, const char* encoding) {
    if (bytes.size() > static_cast<size_t>(INT_MAX))
        throw TessvikError(ErrorNumber::FormDifferent, "the document is too large");
    auto tree = std::make_unique<XmlDocument::Tree>();
    std::unique_ptr<XML_ParserStruct, ParserFree> parser(XML_ParserCreateNS(encoding, kSeparator));
    if (!parser) throw std::bad_alloc();
    Builder builder(*tree, parser.get());
    XML_SetUserData(parser.get(), &builder);
    XML_SetElementHandler(parser.get(), Builder::Start, Builder::End);
    XML_SetCharacterDataHandler(parser.get(), Builder::Characters);
    XML_SetStartDoctypeDeclHandler(parser.get(), Builder::Doctype);
    // Entities declared outside the document are never read; expat's own limits on entity
    // amplification stay in force.
    XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);

    if (XML_Parse(parser.get(), bytes.data(), static_cast<int>(bytes.size()), XML_TRUE) != XML_STATUS_OK) {
        if (!builder.refusal().empty()) throw TessvikError(ErrorNumber::FormDifferent, builder.refusal());
        throw TessvikError(ErrorNumber::FormDifferent,
                           "not well-formed XML at line " + std::to_string(XML_GetCurrentLineNumber(parser.get())));
    }
    TakeNamespaces(*tree);
    return XmlDocument(std::move(tree));
}
