#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

class ObjectTree;

// Finds objects of a stored hierarchy by the paths files write:
//   ""        the scope root (a template file's root object; a scene file has none)
//   "."       the object the value belongs to ("self")
//   "./A/B"   below self
//   "A/B"     below the scope root (in a scene file: a root object named A, then its child B)
// Only nodes in [first, last) are searched. A name that two siblings share makes the path ambiguous.
class PathResolver {
public:
    PathResolver(const ObjectTree& tree, int scopeRoot, int first, int last);

    // The node, or a one-line reason in error (reference is the text as written, for the message).
    int Find(std::string_view path, int self, std::string_view reference, std::string& error) const;

private:
    int Child(int parent, std::string_view name, std::string_view reference, std::string& error) const;
    const std::string& NameOf(int node) const;

    const ObjectTree& tree_;
    int scopeRoot_;
    int first_;
    std::vector<int> childStart_;  // children of node first_+i: childList_[childStart_[i] .. childStart_[i+1])
    std::vector<int> childList_;
    std::vector<int> roots_;  // nodes without a parent in range
    std::unordered_map<std::string_view, std::vector<int>> rootsByName_;
};

}  // namespace platform
