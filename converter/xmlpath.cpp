#include "xmlpath.h"

#include <cstring>

#include "errors.h"

NamespaceTable ns;

namespace {

struct Step {
    std::string_view uri;
    std::string_view local;
};

std::string_view UriOf(std::string_view prefix) {
    if (prefix == "p") return ns.p;
    if (prefix == "m") return ns.m;
    if (prefix == "ds") return ns.ds;
    // An unknown prefix is a programming fault; it matches nothing rather than everything.
    return {};
}

// Splits "p:a/p:b" into steps. A step without a prefix would match no namespace at all, which the
// service never writes, so every step is taken as prefix:local.
std::vector<Step> Parse(std::string_view path) {
    std::vector<Step> steps;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (step.empty()) continue;
        size_t colon = step.find(':');
        if (colon == std::string_view::npos)
            steps.push_back({std::string_view{}, step});
        else
            steps.push_back({UriOf(step.substr(0, colon)), step.substr(colon + 1)});
    }
    return steps;
}

bool Matches(xmlNodePtr node, const Step& step) {
    if (node->type != XML_ELEMENT_NODE) return false;
    const char* name = reinterpret_cast<const char*>(node->name);
    if (step.local != name) return false;
    const char* href = node->ns && node->ns->href ? reinterpret_cast<const char*>(node->ns->href) : "";
    return step.uri == href;
}

// Depth-first over the children that match each step, so hits come in document order. With
// `all` false the walk stops at the first hit.
bool Walk(xmlNodePtr node, const std::vector<Step>& steps, size_t at, bool all,
          std::vector<xmlNodePtr>& hits) {
    if (at == steps.size()) {
        hits.push_back(node);
        return !all;
    }
    for (xmlNodePtr child = node->children; child; child = child->next)
        if (Matches(child, steps[at]) && Walk(child, steps, at + 1, all, hits)) return true;
    return false;
}

std::vector<xmlNodePtr> Lookup(xmlNodePtr base, std::string_view path, bool all) {
    std::vector<xmlNodePtr> hits;
    if (!base) return hits;
    Walk(base, Parse(path), 0, all, hits);
    return hits;
}

// "p:a/p:b/" for the element's place below the root, so that a missing element is reported with
// the whole path a user can look for in the file.
std::string PlaceOf(xmlNodePtr node) {
    std::string place;
    for (; node && node->type == XML_ELEMENT_NODE && node->parent && node->parent->type == XML_ELEMENT_NODE;
         node = node->parent) {
        const char* href = node->ns && node->ns->href ? reinterpret_cast<const char*>(node->ns->href) : "";
        std::string prefix = href == ns.p ? "p:" : href == ns.m ? "m:" : href == ns.ds ? "ds:" : "";
        place = prefix + reinterpret_cast<const char*>(node->name) + "/" + place;
    }
    return place;
}

}  // namespace

void SetNamespacesFrom(xmlNodePtr root) {
    static const char kForm[] = "申請書";
    if (root)
        for (xmlNodePtr child = root->children; child; child = child->next)
            if (child->type == XML_ELEMENT_NODE && child->ns && child->ns->href &&
                std::strcmp(reinterpret_cast<const char*>(child->name), kForm) == 0) {
                ns.p = reinterpret_cast<const char*>(child->ns->href);
                ns.m = ns.p + "/kousei";
                return;
            }
    throw TessvikError(5, "申請書 not found: not an application document");
}

xmlNodePtr Find(xmlNodePtr base, std::string_view path) {
    auto hits = Lookup(base, path, false);
    return hits.empty() ? nullptr : hits.front();
}

std::vector<xmlNodePtr> FindAll(xmlNodePtr base, std::string_view path) { return Lookup(base, path, true); }

xmlNodePtr Need(xmlNodePtr base, std::string_view path) {
    if (xmlNodePtr node = Find(base, path)) return node;
    throw TessvikError(5, PlaceOf(base) + std::string(path));
}

std::string Text(xmlNodePtr node) {
    std::string text;
    if (!node) return text;
    for (xmlNodePtr child = node->children; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE) break;
        if ((child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) && child->content)
            text += reinterpret_cast<const char*>(child->content);
    }
    return text;
}

std::string TextAt(xmlNodePtr base, std::string_view path) { return Text(Need(base, path)); }

std::string TextOr(xmlNodePtr base, std::string_view path) { return Text(Find(base, path)); }
