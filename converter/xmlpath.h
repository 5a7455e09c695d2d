#pragma once
// "p:a/p:b" lookups over a libxml2 element tree. Every element path of the converter goes through
// here, so a path that the document lacks becomes error 5 in one place for every form.
#include <libxml/tree.h>

#include <string>
#include <string_view>
#include <vector>

// The namespace prefix table. p is the application form's namespace, m its configuration
// management sub-namespace (p + "/kousei"), ds the XML-Signature namespace.
struct NamespaceTable {
    std::string p;
    std::string m;
    std::string ds = "http://www.w3.org/2000/09/xmldsig#";
};
extern NamespaceTable ns;

// Takes the prefixes from the document: p is the namespace of the root's child element 申請書.
// Throws TessvikError(5) when the document has no such child (it is not an application).
void SetNamespacesFrom(xmlNodePtr root);

// The first element, in document order, that the whole path reaches from base; nullptr if none.
xmlNodePtr Find(xmlNodePtr base, std::string_view path);
// Every element the whole path reaches from base, in document order.
std::vector<xmlNodePtr> FindAll(xmlNodePtr base, std::string_view path);
// As Find, but a missing element ends the run: throws TessvikError(5) with the path as option,
// written from the root ("p:申請書/p:廃止情報/p:呼出符号") whatever the base.
xmlNodePtr Need(xmlNodePtr base, std::string_view path);

// The element's own character content before its first child element, untrimmed; "" for nullptr.
std::string Text(xmlNodePtr node);
// Text(Need(base, path)): the element must be there.
std::string TextAt(xmlNodePtr base, std::string_view path);
// Text(Find(base, path)): for the few lookups that tolerate an absent element.
std::string TextOr(xmlNodePtr base, std::string_view path);
