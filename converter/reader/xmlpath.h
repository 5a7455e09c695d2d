#pragma once
// "p:a/p:b" lookups over the document's element tree. Every element path of the converter goes
// through here, so a path that the document lacks becomes error 5 in one place for every form.
// The prefixes are those of the document the base element belongs to.
#include <string>
#include <string_view>
#include <vector>

#include "xml_tree.h"

// Throws TessvikError, error 5 (FormDifferent), when the document of root has no child element
// 申請書 in a namespace, the one the prefixes are taken from: it is not an application.
void NeedApplication(XmlNode root);

// The first element, in document order, that the whole path reaches from base; nullptr if none.
XmlNode Find(XmlNode base, std::string_view path);
// Every element the whole path reaches from base, in document order.
std::vector<XmlNode> FindAll(XmlNode base, std::string_view path);
// As Find, but a missing element ends the run: throws TessvikError, error 5, with the path as
// option, written from the root ("p:申請書/p:廃止情報/p:呼出符号") whatever the base.
XmlNode Need(XmlNode base, std::string_view path);

// The element's own character content before its first child element, untrimmed; "" for nullptr.
std::string Text(XmlNode node);
// Text(Need(base, path)): the element must be there.
std::string TextAt(XmlNode base, std::string_view path);
// Text(Find(base, path)): for the few lookups that tolerate an absent element.
std::string TextOr(XmlNode base, std::string_view path);
