/*
 * Stores a hierarchy of objects as a flat list of nodes and builds it in a scene. Append copies
 * another tree's nodes in, Finish works out where each node's components begin in one flat
 * numbering, and Build uses that numbering to make the objects, the components, the links between
 * them and last the field settings. Nodes refer to each other by index, and parents stand before
 * their children, which lets Finish and Build go through them in forward order.
 */
#include "platform/data/ObjectTree.h"

#include <algorithm>

#include "platform/core/EventList.h"
#include "platform/core/Log.h"
#include "platform/data/FieldSettings.h"
#include "platform/reflect/ComponentType.h"
#include "platform/reflect/EventCall.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace platform {

namespace {

// Makes a prototype of its own for the copy. A link's node shifts with the tree, 2 becoming 7 at
// offset 5, while its component index counts within that node and stays.
ComponentData CopyComponent(const ComponentData& c, int nodeOffset) {
    ComponentData d;
    d.type = c.type;
    d.prototype = c.type->Create();
    c.type->CopySettings(*d.prototype, *c.prototype);
    d.enabled = c.enabled;
    d.links = c.links;
    for (Link& l : d.links) l.node += nodeOffset;
    return d;
}

GameObject& CreateObject(Scene& scene, const NodeData& n, Transform* parent) {
    GameObject& go = scene.CreateGameObject(n.name, parent);
    go.setTag(n.tag);
    go.setLayer(n.layer);
    go.setStatic(n.isStatic);
    Transform& t = go.transform();
    t.SetLocalPositionAndRotation(n.position, n.rotation);
    if (!(n.scale == Vector3::one())) t.setLocalScale(n.scale);
    // Children created after this inherit the inactive state.
    if (!n.active) go.SetActive(false);
    return go;
}

}  // namespace

// Roots of other go under parent, an index here or -1. With 5 nodes present, an appended root and
// its child become 5 and 6, and the child's parent 0 becomes 5. The result is the index of the
// first appended node. Finish has to run again before Build.
int ObjectTree::Append(const ObjectTree& other, int parent) {
    const int offset = int(nodes_.size());
    nodes_.reserve(nodes_.size() + other.nodes_.size());
    for (const NodeData& n : other.nodes_) {
        NodeData copy;
        copy.name = n.name;
        copy.tag = n.tag;
        copy.layer = n.layer;
        copy.active = n.active;
        copy.isStatic = n.isStatic;
        copy.position = n.position;
        copy.rotation = n.rotation;
        copy.scale = n.scale;
        copy.parent = n.parent < 0 ? parent : n.parent + offset;
        copy.components.reserve(n.components.size());
        for (const ComponentData& c : n.components) copy.components.push_back(CopyComponent(c, offset));
        nodes_.push_back(std::move(copy));
    }
    return offset;
}

void ObjectTree::Finish() {
    componentBase_.resize(nodes_.size());
    // Parents come first, so each level is known when its children are reached.
    std::vector<int> level(nodes_.size());
    int count = 0;
    height_ = 0;
    // Running sum: nodes with 2, 0 and 3 components get bases 0, 2 and 2, and the count is 5. A
    // root has level 1.
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        componentBase_[i] = count;
        count += int(nodes_[i].components.size());
        const int parent = nodes_[i].parent;
        level[i] = parent < 0 ? 1 : level[std::size_t(parent)] + 1;
        height_ = std::max(height_, level[i]);
    }
    componentCount_ = count;
}

GameObject* ObjectTree::Build(Scene& scene, Transform* parent, const FieldSettings* settings) const {
    // A size mismatch means nodes were added since Finish. Returning here, before the batch
    // begins, keeps begin and end paired.
    if (nodes_.empty() || componentBase_.size() != nodes_.size()) return nullptr;
    scene.BeginCreationBatch();
    std::vector<GameObject*> objects(nodes_.size());
    std::vector<Component*> components(static_cast<std::size_t>(componentCount_));
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const NodeData& n = nodes_[i];
        objects[i] = &CreateObject(scene, n, n.parent < 0 ? parent : &objects[std::size_t(n.parent)]->transform());
    }
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const auto& comps = nodes_[i].components;
        for (std::size_t k = 0; k < comps.size(); ++k) {
            const ComponentData& c = comps[k];
            std::unique_ptr<Component> made = c.type->Create();
            c.type->CopySettings(*made, *c.prototype);
            Component& added = objects[i]->AddComponent(std::move(made));
            // The cast is unchecked: only a type derived from Behaviour may be stored as disabled.
            if (!c.enabled) static_cast<Behaviour&>(added).setEnabled(false);
            components[std::size_t(componentBase_[i]) + k] = &added;
        }
    }
    // Links may point to a later node, so they wait until all components exist.
    ApplyLinks(objects, components);
    // After the links: a value set wins over a link, and a shorter array set never leaves a link
    // pointing past its end.
    if (settings)
        for (std::size_t i = 0; i < nodes_.size(); ++i)
            for (std::size_t k = 0; k < nodes_[i].components.size(); ++k)
                settings->Apply(*components[std::size_t(componentBase_[i]) + k], *nodes_[i].components[k].type);
    scene.EndCreationBatch();
    // With several roots, all are built but only the first node's object is returned.
    return objects[0];
}

void ObjectTree::ApplyLinks(const std::vector<GameObject*>& objects, const std::vector<Component*>& components) const {
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const auto& comps = nodes_[i].components;
        for (std::size_t k = 0; k < comps.size(); ++k) {
            Component* owner = components[std::size_t(componentBase_[i]) + k];
            for (const Link& l : comps[k].links) {
                void* slot = SlotAddress(static_cast<void*>(owner), l.slot);
                GameObject* target = objects[std::size_t(l.node)];
                // Node 2 with base 2 and component 1 gives entry 3; a negative component gives
                // null, which an event link must not have, as the target's lifetime is read below.
                Component* targetComponent =
                    l.component < 0 ? nullptr
                                    : components[std::size_t(componentBase_[std::size_t(l.node)] + l.component)];
                // The slot is a bare address, so the kind must match the field's real type.
                switch (l.kind) {
                    case LinkKind::Object: *static_cast<GameObject**>(slot) = target; break;
                    case LinkKind::Transform: *static_cast<Transform**>(slot) = &target->transform(); break;
                    case LinkKind::Component: l.type->setRef(slot, targetComponent); break;
                    case LinkKind::Event:
                        static_cast<EventList*>(slot)->AddListener(
                            EventCall{targetComponent, targetComponent->lifetime(), l.method, l.argument});
                        break;
                }
            }
        }
    }
}

}  // namespace platform
