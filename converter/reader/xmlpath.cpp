#include "xmlpath.h"

#include "tessvik_error.h"

namespace {

struct Step {
    bool known;  // false for a prefix the table does not hold: such a step matches nothing
    std::string_view uri;
    std::string_view local;
};

Step StepFor(const NamespaceTable& ns, std::string_view prefix, std::string_view local) {
    const std::string* uri = prefix == "p" ? &ns.p : prefix == "m" ? &ns.m : prefix == "ds" ? &ns.ds : nullptr;
    // An unknown prefix is a programming fault, and p and m are unknown in a document that is no
    // application; either matches nothing rather than elements of no namespace.
    if (!uri || uri->empty()) return {false, {}, local};
    return {true, *uri, local};
}

// Splits "p:a/p:b" into steps. A step without a prefix matches elements of no namespace.
std::vector<Step> Parse(const NamespaceTable& ns, std::string_view path) {
    std::vector<Step> steps;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (step.empty()) continue;
        size_t colon = step.find(':');
        if (colon == std::string_view::npos)
            steps.push_back({true, {}, step});
        else
            steps.push_back(StepFor(ns, step.substr(0, colon), step.substr(colon + 1)));
    }
    return steps;
}

bool Matches(XmlNode node, const Step& step) {
    return step.known && node->local == step.local && node->uri == step.uri;
}

// Depth-first over the children that match each step, so hits come in document order. With
// `all` false the walk stops at the first hit.
bool Walk(XmlNode node, const std::vector<Step>& steps, size_t at, bool all, std::vector<XmlNode>& hits) {
    if (at == steps.size()) {
        hits.push_back(node);
        return !all;
    }
    for (XmlNode child = node->firstChild; child; child = child->nextSibling)
        if (Matches(child, steps[at]) && Walk(child, steps, at + 1, all, hits)) return true;
    return false;
}

std::vector<XmlNode> Lookup(XmlNode base, std::string_view path, bool all) {
    std::vector<XmlNode> hits;
    if (!base) return hits;
    Walk(base, Parse(*base->ns, path), 0, all, hits);
    return hits;
}

// "p:a/p:b/" for the element's place below the root, so that a missing element is reported with
// the whole path a user can look for in the file.
std::string PlaceOf(XmlNode node) {
    std::string place;
    for (; node && node->parent; node = node->parent) {
        const NamespaceTable& ns = *node->ns;
        std::string prefix = node->uri.empty()    ? ""
                             : node->uri == ns.p  ? "p:"
                             : node->uri == ns.m  ? "m:"
                             : node->uri == ns.ds ? "ds:"
                                                  : "";
        place = prefix + std::string(node->local) + "/" + place;
    }
    return place;
}

}  // namespace

void NeedApplication(XmlNode root) {
    if (!root || root->ns->p.empty())
        throw TessvikError(ErrorNumber::FormDifferent, "申請書 not found: not an application document");
}

XmlNode Find(XmlNode base, std::string_view path) {
    auto hits = Lookup(base, path, false);
    return hits.empty() ? nullptr : hits.front();
}

std::vector<XmlNode> FindAll(XmlNode base, std::string_view path) { return Lookup(base, path, true); }

XmlNode Need(XmlNode base, std::string_view path) {
    if (XmlNode node = Find(base, path)) return node;
    throw TessvikError(ErrorNumber::FormDifferent, PlaceOf(base) + std::string(path));
}

std::string Text(XmlNode node) { return node ? node->text : std::string(); }

std::string TextAt(XmlNode base, std::string_view path) { return Text(Need(base, path)); }

std::string TextOr(XmlNode base, std::string_view path) { return Text(Find(base, path)); }
