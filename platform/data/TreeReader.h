#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/core/Vector3.h"
#include "platform/data/Json.h"
#include "platform/data/Links.h"
#include "platform/data/ValueLinks.h"

namespace platform {

class AssetLibrary;
class ComponentType;
class ObjectTree;
class PathResolver;
class TypeRegistry;
struct ComponentData;
struct NodeData;

// Reads the objects of one scene or template file into a tree, checking every key and value; throws
// LoadError (file left empty for the caller) at the first fault. An object is either written out:
//
//   { "name": "Bike", "tag": "Player", "layer": 8, "active": true,
//     "transform": { "position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1] },
//     "components": [ { "type": "Kestrel.KestrelBikeController", "enabled": true, "bikeSettings": {...} } ],
//     "children": [ ... ] }
//
// or made from a template, with the same keys changing the copy's root, "overrides" changing objects
// and components inside the copy (keys are paths as references write them, from the copy's root), and
// "components" and "children" added to its root:
//
//   { "template": "@templates/bikes/sport.json", "name": "Bike2", "transform": { "position": [4, 0, 0] },
//     "overrides": { "#Rotator": { "active": false },
//                    "#.:Kestrel.KestrelBikeController": { "bikeSettings": { "maxSpeed": 50 } } } }
//
// References: "#" the file's root (templates only), "#." the object the value belongs to, "#./A" below
// it, "#A/B" from the top (a scene's root object A, or the template root's child A), with ":Type"
// choosing a component; a name two siblings share makes a path ambiguous.
class TreeReader final : public ValueLinks {
public:
    // Deeper hierarchies are refused rather than read by ever deeper recursion; the levels count
    // through included templates, so that no chain of them nests deeper either.
    static constexpr int kMaxDepth = 256;
    // Placement values a file may give, and that objects may reach inside their parents, so that world
    // placements, their products and their squares stay finite floats.
    static constexpr float kMaxPosition = 1e7f;
    static constexpr float kMaxScale = 1e6f;

    // level: where the file's root sits among the objects of the file that includes it (0 on its own).
    TreeReader(AssetLibrary& library, ObjectTree& tree, int level = 0);

    // A template file: one object, the root.
    void ReadTemplate(const Json& document);
    // A scene file: { "fixedDeltaTime": 0.02, "objects": [ ... ] }.
    void ReadScene(const Json& document, float& fixedDeltaTime);

    void Reference(const ValueType& type, const std::string& text, const SlotPath& slot,
                   const JsonPath& where) override;
    void Event(const std::string& target, const std::string& method, const EventArgument& argument,
               const SlotPath& slot, const JsonPath& where) override;
    const ObjectTemplate* Template(const std::string& text, const JsonPath& where) override;
    std::shared_ptr<const ModelMesh> Model(const std::string& text, const JsonPath& where) override;
    void Replaced(const SlotPath& slot) override;

private:
    void ReadObject(const Json& object, const JsonPath& where, int parent);
    int ReadInstance(const Json& object, const JsonPath& where, int parent);
    void ReadNodeKey(int node, const std::string& key, const Json& value, const JsonPath& at);
    void ReadTransform(int node, const Json& value, const JsonPath& where);
    void ReadComponents(int node, const Json& list, const JsonPath& where);
    void ReadComponent(int node, const Json& value, const JsonPath& where);
    void ReadComponentFields(int node, int component, const Json& value, const JsonPath& where, bool override);
    void ReadOverrides(int root, int end, const Json& overrides, const JsonPath& where);
    void ReadChildren(int node, const Json& list, const JsonPath& where);
    static void ReadPlacement(const Json& value, const JsonPath& where, float limit, const char* what, Vector3& out);
    // Refuses the file when an object's world placement, inside its parents, leaves the bounds.
    void CheckPlacements(const Json& document) const;

    void ResolveAll();
    void Resolve(const PendingLink& p, const PathResolver& resolver);
    // The one component of node that the link can mean; throws when there is none or more than one.
    int FindComponent(const PendingLink& p, int node, const ComponentType* named) const;
    NodeData& Node(int node);
    const ComponentType* TypeFromReference(const std::string& target, std::string_view& path,
                                           const std::string& pointer) const;

    AssetLibrary& library_;
    const TypeRegistry& registry_;
    ObjectTree& tree_;
    int scopeRoot_ = -1;
    int node_ = -1;  // the component whose fields are read
    int component_ = -1;
    std::vector<PendingLink> pending_;
    std::size_t replaceFrom_ = 0;       // pending links before this belong to other components
    int level_ = 0;                     // where the root sits in the including file
    int depth_ = 0;                     // objects being read, one inside the other, counting level_
    std::vector<const Json*> origins_;  // per node, the object in the file that made it
};

}  // namespace platform
