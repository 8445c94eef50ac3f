#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <typeinfo>

#include "platform/reflect/EnumEntry.h"

namespace platform {

class Component;
class TypeInfo;

enum class ValueKind : std::uint8_t {
    Bool,
    Int,
    Float,
    Double,
    String,
    Enum,
    Vector2,
    Vector3,
    Vector4,
    Quaternion,
    Color32,
    LayerMask,
    Curve,
    Events,
    Array,
    Record,
    ObjectRef,     // GameObject*
    TransformRef,  // Transform*
    ComponentRef,  // T* for a component class T
    TemplateRef,   // const ObjectTemplate*
    MeshSource,    // a generated shape or a model file's mesh (read and written by the data layer)
};

// How the data layer reads, writes and copies one C++ value type without knowing it. ValueTypeOf<V>()
// makes one per type; the members a kind does not use stay null.
struct ValueType {
    ValueKind kind = ValueKind::Bool;
    void (*copy)(void* dst, const void* src) = nullptr;
    // A copy of the value on the heap, so that a change can be tried before it is made.
    std::shared_ptr<void> (*clone)(const void* src) = nullptr;

    // Enum: its names, and the value as a number.
    std::span<const EnumEntry> enumNames;
    std::int64_t (*getEnum)(const void* value) = nullptr;
    void (*setEnum)(void* value, std::int64_t number) = nullptr;

    // Array (std::vector): the element type; resize default-constructs new elements.
    const ValueType* element = nullptr;
    std::size_t (*size)(const void* array) = nullptr;
    void (*resize)(void* array, std::size_t n) = nullptr;
    void* (*at)(void* array, std::size_t i) = nullptr;

    // Record: its fields (a function, so that records may refer to each other).
    const TypeInfo& (*record)() = nullptr;

    // Component reference: the pointee class; setRef refuses a component of another class.
    const std::type_info* target = nullptr;
    Component* (*getRef)(const void* slot) = nullptr;
    bool (*setRef)(void* slot, Component* c) = nullptr;
    bool (*accepts)(const Component& c) = nullptr;
};

}  // namespace platform
