/*
 * Goes through the tree's components and throws at the first required reference that has neither a
 * value in the prototype nor a link to fill it. Collect lists a type's required slots, Linked
 * searches the component's links, and Spelt and PathOf word the message.
 */
#include "platform/data/RequiredReferences.h"

#include <vector>

#include "platform/data/FileErrors.h"
#include "platform/data/ObjectTree.h"
#include "platform/reflect/ComponentType.h"
#include "platform/reflect/FieldInfo.h"
#include "platform/reflect/ReferenceWalk.h"
#include "platform/reflect/SlotPath.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/reflect/ValueType.h"

namespace platform::RequiredReferences {

namespace {

// Required references sit in component fields or in records, never inside arrays.
void Collect(const TypeInfo& info, SlotPath& at, std::vector<SlotPath>& out) {
    // hasRequired has to count fields of nested records too, or a required one deeper down would
    // be skipped here.
    if (!info.hasRequired()) return;
    for (const auto& f : info.fields()) {
        // The recursion shares one path: each push is undone by the pop below, so at is empty
        // again when Check reuses it.
        at.push_back(SlotStep{f.get(), nullptr, 0});
        if (f->required()) out.push_back(at);
        if (f->type().kind == ValueKind::Record) Collect(f->type().record(), at, out);
        at.pop_back();
    }
}

bool Linked(const ComponentData& c, const SlotPath& slot) {
    for (const Link& l : c.links)
        if (l.kind != LinkKind::Event && l.slot == slot) return true;
    return false;
}

// Joins the steps with dots: target inside the record aim gives aim.target.
std::string Spelt(const SlotPath& slot) {
    std::string out;
    for (const SlotStep& s : slot) out += (out.empty() ? "" : ".") + s.field->name();
    return out;
}

// Climbs to the root, putting each name in front: Gun under Tank gives Tank/Gun.
std::string PathOf(const ObjectTree& tree, int node) {
    std::string path = tree.nodes()[std::size_t(node)].name;
    for (int p = tree.nodes()[std::size_t(node)].parent; p >= 0; p = tree.nodes()[std::size_t(p)].parent)
        path = tree.nodes()[std::size_t(p)].name + "/" + path;
    return path;
}

}  // namespace

void Check(const ObjectTree& tree, const std::string& file) {
    std::vector<SlotPath> required;
    SlotPath at;
    for (std::size_t i = 0; i < tree.nodes().size(); ++i) {
        for (const ComponentData& c : tree.nodes()[i].components) {
            required.clear();
            Collect(*c.type, at, required);
            for (const SlotPath& slot : required) {
                const ValueType& type = slot.back().field->type();
                // Links are applied only when objects are built, so a slot the file does set can
                // still be null here.
                if (!ReferenceWalk::IsNull(type, SlotAddress(c.prototype.get(), slot)) || Linked(c, slot)) continue;
                throw LoadError{file, "",
                                "object \"" + LoadError::Shown(PathOf(tree, int(i))) + "\": " + c.type->name() +
                                    " needs " + Spelt(slot) + ", a reference it cannot work without"};
            }
        }
    }
}

}  // namespace platform::RequiredReferences
