/*
 * Builds, at compile time, the table of functions through which untyped code copies and edits a
 * value of type V. ValueTypeOf is the entry: on first use it runs MakeValueType, which picks a
 * branch by the traits and concepts above it and leaves the remaining plain types to PlainKindOf.
 * Vectors refer to the description of their element, so nested types form a chain, while records
 * refer to their TypeInfo through a function. A type that fits no branch stops the build.
 */
#pragma once

#include <concepts>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Color32.h"
#include "platform/core/EventList.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Quaternion.h"
#include "platform/core/ResponseCurve.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/core/Vector4.h"
#include "platform/reflect/EnumEntry.h"
#include "platform/reflect/ValueType.h"
#include "platform/scene/Component.h"

namespace platform {

class GameObject;
class ObjectTemplate;
class Transform;
class TypeInfo;
template <typename T> class TypeBuilder;
// Defined with TypeBuilder, which the reflection of a record needs.
template <typename R> const TypeInfo& RecordInfoOf();
// The one description of V that every field of type V shares.
template <typename V> const ValueType& ValueTypeOf();

// A readable name for a C++ type in messages ("BikeSettings").
std::string ShortTypeName(const std::type_info& type);

template <typename V> struct IsStdVector : std::false_type {};
template <typename E, typename A> struct IsStdVector<std::vector<E, A>> : std::true_type {};

// The unqualified call lets the compiler find ReflectEnum in the enum's own namespace, so it must
// be declared there.
template <typename E>
concept ReflectedEnum = std::is_enum_v<E> && requires(E e) {
    { ReflectEnum(e) } -> std::convertible_to<std::span<const EnumEntry>>;
};

// Components are excluded even though they may have a Reflect too: a field refers to one by
// pointer and does not hold it by value.
template <typename R>
concept ReflectedRecord = std::is_class_v<R> && !std::is_base_of_v<Component, R> && requires(TypeBuilder<R> & b) {
    R::Reflect(b);
};

// A value type that names its kind itself (a mesh source): the module that defines it reads and writes it.
template <typename V>
concept KindTagged = requires {
    { V::kValueKind } -> std::convertible_to<ValueKind>;
};

// Depends on the template argument, so the static_assert fires only when that branch is
// instantiated and not whenever the header is included.
template <typename> inline constexpr bool kAlwaysFalse = false;

// Types must match exactly, with no conversions: an unsigned int or a long field is refused even
// though int is accepted.
template <typename V> ValueKind PlainKindOf() {
    if constexpr (std::is_same_v<V, bool>)
        return ValueKind::Bool;
    else if constexpr (std::is_same_v<V, int>)
        return ValueKind::Int;
    else if constexpr (std::is_same_v<V, float>)
        return ValueKind::Float;
    else if constexpr (std::is_same_v<V, double>)
        return ValueKind::Double;
    else if constexpr (std::is_same_v<V, std::string>)
        return ValueKind::String;
    else if constexpr (std::is_same_v<V, Vector2>)
        return ValueKind::Vector2;
    else if constexpr (std::is_same_v<V, Vector3>)
        return ValueKind::Vector3;
    else if constexpr (std::is_same_v<V, Vector4>)
        return ValueKind::Vector4;
    else if constexpr (std::is_same_v<V, Quaternion>)
        return ValueKind::Quaternion;
    else if constexpr (std::is_same_v<V, Color32>)
        return ValueKind::Color32;
    else if constexpr (std::is_same_v<V, LayerMask>)
        return ValueKind::LayerMask;
    else if constexpr (std::is_same_v<V, ResponseCurve>)
        return ValueKind::Curve;
    else if constexpr (std::is_same_v<V, EventList>)
        return ValueKind::Events;
    else if constexpr (std::is_same_v<V, GameObject*>)
        return ValueKind::ObjectRef;
    else if constexpr (std::is_same_v<V, Transform*>)
        return ValueKind::TransformRef;
    else if constexpr (std::is_same_v<V, const ObjectTemplate*>)
        return ValueKind::TemplateRef;
    else
        static_assert(kAlwaysFalse<V>, "this field type cannot be reflected");
}

// The order of the branches matters. GameObject, Transform and ObjectTemplate are only declared
// here, and the is_base_of test further down needs a complete class, so their pointers are picked
// out first. That also keeps Transform*, itself a component pointer, from becoming a ComponentRef.
// A type with its own kValueKind takes that kind even if it also has a Reflect.
template <typename V> ValueType MakeValueType() {
    ValueType t;
    t.copy = [](void* d, const void* s) { *static_cast<V*>(d) = *static_cast<const V*>(s); };
    // make_shared<V> remembers how to destroy a V, so the shared_ptr<void> still runs the right
    // destructor.
    t.clone = [](const void* s) -> std::shared_ptr<void> { return std::make_shared<V>(*static_cast<const V*>(s)); };
    if constexpr (std::is_same_v<V, GameObject*> || std::is_same_v<V, Transform*> ||
                  std::is_same_v<V, const ObjectTemplate*>) {
        t.kind = PlainKindOf<V>();
    } else if constexpr (ReflectedEnum<V>) {
        t.kind = ValueKind::Enum;
        // The argument only selects the overload. The span is kept for the life of the
        // description, so the entries must be in storage that lasts as long.
        t.enumNames = ReflectEnum(V{});
        t.getEnum = [](const void* v) { return static_cast<std::int64_t>(*static_cast<const V*>(v)); };
        // Casts any number, listed in enumNames or not; checking it against the names is up to the
        // caller.
        t.setEnum = [](void* v, std::int64_t n) { *static_cast<V*>(v) = static_cast<V>(n); };
    } else if constexpr (IsStdVector<V>::value) {
        using E = typename V::value_type;
        static_assert(!std::is_same_v<E, bool>, "std::vector<bool> has no element addresses: use std::vector<char>");
        t.kind = ValueKind::Array;
        // For std::vector<std::vector<int>> this gives Array, whose element is Array, whose
        // element is Int.
        t.element = &ValueTypeOf<E>();
        t.size = [](const void* a) { return static_cast<const V*>(a)->size(); };
        t.resize = [](void* a, std::size_t n) { static_cast<V*>(a)->resize(n); };
        // No bounds check: i must be below size. The address is good only until the vector is
        // resized.
        t.at = [](void* a, std::size_t i) -> void* { return &(*static_cast<V*>(a))[i]; };
    } else if constexpr (KindTagged<V>) {
        t.kind = V::kValueKind;
    } else if constexpr (ReflectedRecord<V>) {
        t.kind = ValueKind::Record;
        // Stored, not called, so a record that holds a vector of its own type does not need its
        // field list while that list is being built.
        t.record = &RecordInfoOf<V>;
    } else if constexpr (std::is_pointer_v<V> &&
                         std::is_base_of_v<Component, std::remove_cv_t<std::remove_pointer_t<V>>>) {
        using C = std::remove_pointer_t<V>;
        t.kind = ValueKind::ComponentRef;
        t.target = &typeid(std::remove_cv_t<C>);
        // The slot may hold a pointer to const; the constness is dropped to give one signature for
        // all component classes.
        t.getRef = [](const void* s) -> Component* {
            return const_cast<std::remove_cv_t<C>*>(*static_cast<const V*>(s));
        };
        t.setRef = [](void* s, Component* c) {
            // Subclasses of C are accepted. A component of another class returns false and leaves
            // the slot null, not at its former value; a null c clears the slot and returns true.
            V p = c ? dynamic_cast<V>(c) : nullptr;
            *static_cast<V*>(s) = p;
            return p != nullptr || c == nullptr;
        };
        // The same test as setRef without touching a slot, so a caller can ask before the old
        // reference is overwritten.
        t.accepts = [](const Component& c) { return dynamic_cast<const C*>(&c) != nullptr; };
    } else {
        t.kind = PlainKindOf<V>();
    }
    return t;
}

// The one description of V that every field of type V shares.
template <typename V> const ValueType& ValueTypeOf() {
    // Initialised once, even with several threads, and never moved, which is what lets element
    // pointers and fields keep its address.
    static const ValueType type = MakeValueType<V>();
    return type;
}

}  // namespace platform
