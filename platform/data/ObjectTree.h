#pragma once

#include <cstddef>
#include <vector>

#include "platform/data/NodeData.h"

namespace platform {

class FieldSettings;
class GameObject;
class Scene;
class Transform;

// A stored hierarchy, flattened: parents come before their children, siblings in order. Templates
// have one root; scenes any number.
class ObjectTree {
public:
    ObjectTree() = default;
    ObjectTree(ObjectTree&&) noexcept = default;
    ObjectTree& operator=(ObjectTree&&) noexcept = default;

    std::vector<NodeData>& nodes() { return nodes_; }
    const std::vector<NodeData>& nodes() const { return nodes_; }

    // Appends a copy of other (settings, links) with its roots under parent (-1: roots); returns the
    // index of other's first node here.
    int Append(const ObjectTree& other, int parent);

    // After the last change: counts components for Build, and the levels of nesting.
    void Finish();
    // Objects and components Build makes.
    std::size_t creationCount() const { return nodes_.size() + std::size_t(componentCount_); }
    // Levels of objects: 1 for roots alone, 0 when empty.
    int height() const { return height_; }

    // Creates the objects in scene (roots under parent), copies the settings into new components,
    // sets references and wires events, then applies the command line's settings, all inside one creation
    // batch so that Awake sees a complete hierarchy. Returns the first root (nullptr when empty).
    GameObject* Build(Scene& scene, Transform* parent, const FieldSettings* settings) const;

private:
    void ApplyLinks(const std::vector<GameObject*>& objects, const std::vector<Component*>& components) const;

    std::vector<NodeData> nodes_;
    std::vector<int> componentBase_;  // index of each node's first component in Build's list
    int componentCount_ = 0;
    int height_ = 0;
};

}  // namespace platform
