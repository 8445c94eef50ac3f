/*
 * Turns a path into a node index over one slice of a flattened tree. The constructor builds a
 * child table and, when there is no scope root, a map from root names; Find then walks a path name
 * by name, with Child matching each step. The map's keys view names stored in the tree, so the
 * tree must outlive the resolver and keep its nodes unchanged meanwhile.
 */
#include "platform/data/PathResolver.h"

#include "platform/data/ObjectTree.h"
#include "platform/data/Quoted.h"

namespace platform {

PathResolver::PathResolver(const ObjectTree& tree, int scopeRoot, int first, int last)
    : tree_(tree), scopeRoot_(scopeRoot), first_(first) {
    const auto& nodes = tree.nodes();
    const int n = last - first;
    std::vector<int> counts(std::size_t(n) + 1, 0);
    for (int i = first; i < last; ++i) {
        const int p = nodes[std::size_t(i)].parent;
        if (p >= first && p < last) ++counts[std::size_t(p - first)];
    }
    childStart_.assign(std::size_t(n) + 1, 0);
    // Running totals turn counts into offsets: counts 2, 0, 1 give starts 0, 2, 2, 3, so a
    // childless node gets an empty range.
    for (int i = 0; i < n; ++i) childStart_[std::size_t(i) + 1] = childStart_[std::size_t(i)] + counts[std::size_t(i)];
    childList_.resize(std::size_t(childStart_[std::size_t(n)]));
    // A separate write position per node, as childStart_ must stay intact. Filling in ascending
    // node order keeps siblings in stored order.
    std::vector<int> fill(childStart_.begin(), childStart_.end() - 1);
    for (int i = first; i < last; ++i) {
        const int p = nodes[std::size_t(i)].parent;
        if (p >= first && p < last)
            childList_[std::size_t(fill[std::size_t(p - first)]++)] = i;
        else
            roots_.push_back(i);
    }
    if (scopeRoot_ < 0)
        for (int r : roots_) rootsByName_[NameOf(r)].push_back(r);
}

const std::string& PathResolver::NameOf(int node) const { return tree_.nodes()[std::size_t(node)].name; }

int PathResolver::Child(int parent, std::string_view name, std::string_view reference, std::string& error) const {
    int found = -1;
    int count = 0;
    if (parent < 0) {
        const auto it = rootsByName_.find(name);
        if (it != rootsByName_.end()) {
            found = it->second.front();
            count = int(it->second.size());
        }
    } else {
        const std::size_t i = std::size_t(parent - first_);
        // Keeps the first match but goes on counting, since the error tells how many siblings
        // share the name.
        for (int k = childStart_[i]; k < childStart_[i + 1]; ++k)
            if (NameOf(childList_[std::size_t(k)]) == name && count++ == 0) found = childList_[std::size_t(k)];
    }
    const std::string under = parent < 0 ? "at the top of the scene" : "under " + Quoted(NameOf(parent));
    if (count == 0) error = "dangling reference " + Quoted(reference) + ": no object " + Quoted(name) + " " + under;
    if (count > 1)
        error = "ambiguous path " + Quoted(reference) + ": " + std::to_string(count) + " objects named " +
                Quoted(name) + " " + under;
    return count == 1 ? found : -1;
}

int PathResolver::Find(std::string_view path, int self, std::string_view reference, std::string& error) const {
    int node = scopeRoot_;
    std::string_view rest = path;
    if (path == ".") return self;
    if (path.rfind("./", 0) == 0) {
        node = self;
        rest = path.substr(2);
    } else if (path.empty()) {
        if (scopeRoot_ < 0) error = Quoted(reference) + " names no object: a scene file has no single root";
        return scopeRoot_;
    }
    while (true) {
        const std::size_t slash = rest.find('/');
        const std::string_view name = rest.substr(0, slash);
        // "A//B", "/A" and "A/" each yield an empty step and end here. Refusing ".." keeps a path
        // from climbing above its start.
        if (name.empty() || name == "." || name == "..") {
            error = "malformed path " + Quoted(reference);
            return -1;
        }
        node = Child(node, name, reference, error);
        // For "A/B" the first pass finds A and leaves "B"; the second sees no slash and returns B.
        // On failure Child has already filled error.
        if (node < 0 || slash == std::string_view::npos) return node;
        rest = rest.substr(slash + 1);
    }
}

}  // namespace platform
