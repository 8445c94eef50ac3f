#pragma once

#include <string>

namespace platform {

class Component;
class ComponentType;
class FieldInfo;
struct ValueType;

// The reference fields of one component, found through its reflection: records and arrays included,
// properties (no storage) skipped. Template references are not scene objects and are left out.
namespace ReferenceWalk {

// The steps from the component to a reference, for naming it ("bikeReferences.Rotator", "cameras[2]").
struct Trail {
    static constexpr int kMaxDepth = 16;
    const FieldInfo* fields[kMaxDepth] = {};
    int indices[kMaxDepth] = {};  // an array element's index, -1 for a field
    int depth = 0;

    std::string str() const;
};

// Called for each reference slot; field declares it (an array element's is the array's field).
// Returning false ends the walk.
using Visitor = bool (*)(void* slot, const ValueType& type, const FieldInfo& field, const Trail& trail, void* context);

// False when a visit ended the walk.
bool Each(const ComponentType& type, Component& c, Visitor visit, void* context);

// The first required reference of c that names nothing, spelt as in Trail; empty when all are set.
std::string FirstMissing(const ComponentType& type, const Component& c);

// The slot names something that is destroyed and about to be freed.
bool TargetDestroyed(const ValueType& type, const void* slot);
bool IsNull(const ValueType& type, const void* slot);
void Clear(const ValueType& type, void* slot);

}  // namespace ReferenceWalk

}  // namespace platform
