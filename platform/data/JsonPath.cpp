/*
 * Spells the place of a value as a pointer in two ways: a path held as a chain is written out by
 * recursion through its parents, and a value known only by its address is looked for through the
 * document. Both put keys through the same escaping, so the two spellings agree.
 */
#include "platform/data/JsonPath.h"

namespace platform {

std::string JsonPath::str() const {
    std::string out;
    Append(out);
    return out;
}

void JsonPath::Append(std::string& out) const {
    if (kind_ == Kind::Root) return;
    // Parents write first, so steps come out from the root down: key "wheels", then index 2, gives
    // "/wheels/2".
    parent_->Append(out);
    out += '/';
    if (kind_ == Kind::Index)
        out += std::to_string(index_);
    else
        out += Escape(key_);
}

namespace {

// Depth first; documents are as deep as the parser allows at most.
bool Search(const Json& node, const Json& value, std::string& pointer) {
    // Compares addresses, so an equal value elsewhere in the document doesn't match.
    if (&node == &value) return true;
    const std::size_t length = pointer.size();
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it) {
            pointer += "/" + JsonPath::Escape(it.key());
            if (Search(*it, value, pointer)) return true;
            // Drops the failed branch's step, so the next sibling starts from this node's own
            // pointer.
            pointer.resize(length);
        }
    } else if (node.is_array()) {
        for (std::size_t i = 0; i < node.size(); ++i) {
            pointer += "/" + std::to_string(i);
            if (Search(node[i], value, pointer)) return true;
            pointer.resize(length);
        }
    }
    return false;
}

}  // namespace

std::string JsonPath::PointerTo(const Json& document, const Json& value) {
    std::string pointer;
    return Search(document, value, pointer) ? pointer : "";
}

std::string JsonPath::Escape(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

}  // namespace platform
