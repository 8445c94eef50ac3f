/*
 * Finds reference slots by recursing through a component's fields, and reads, tests or clears a
 * slot by its kind. Fields handles the members of a component or record, and Value decides whether
 * a slot is a reference, a record to enter or an array to step through; the two call each other.
 * One Trail is shared by the whole walk, pushed before each descent and popped after it, so a
 * visitor must copy what it wants to keep. A visitor's false passes straight up through every
 * level.
 */
#include "platform/reflect/ReferenceWalk.h"

#include "platform/reflect/ComponentType.h"
#include "platform/reflect/FieldInfo.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/reflect/ValueType.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/Transform.h"

namespace platform::ReferenceWalk {

namespace {

bool IsReference(ValueKind kind) {
    return kind == ValueKind::ObjectRef || kind == ValueKind::TransformRef || kind == ValueKind::ComponentRef;
}

bool HasReferences(const ValueType& type);

bool HasReferences(const TypeInfo& info) {
    for (const auto& f : info.fields())
        if (HasReferences(f->type())) return true;
    return false;
}

// Works on types alone, without an instance, so an array counts by its element type even when it
// is empty.
bool HasReferences(const ValueType& type) {
    if (IsReference(type.kind)) return true;
    if (type.kind == ValueKind::Array) return HasReferences(*type.element);
    if (type.kind == ValueKind::Record) return HasReferences(type.record());
    return false;
}

struct Walk {
    Visitor visit;
    void* context;
    Trail trail;
};

bool Value(Walk& w, const FieldInfo& field, const ValueType& type, void* slot);

bool Fields(Walk& w, const TypeInfo& info, void* owner) {
    // A trail that is full ends the descent here but not the walk: the true lets the fields beside
    // this one still be visited.
    if (w.trail.depth >= Trail::kMaxDepth) return true;
    for (const auto& f : info.fields()) {
        // Skips whole subtrees that cannot hold a reference, so plain data and large arrays of
        // numbers cost no element visits.
        if (!HasReferences(f->type())) continue;
        void* slot = f->Address(owner);
        // A property has no address, even when its getter returns a reference type.
        if (!slot) continue;
        w.trail.fields[w.trail.depth] = f.get();
        w.trail.indices[w.trail.depth] = -1;
        ++w.trail.depth;
        const bool go = Value(w, *f, f->type(), slot);
        --w.trail.depth;
        if (!go) return false;
    }
    return true;
}

bool Value(Walk& w, const FieldInfo& field, const ValueType& type, void* slot) {
    // At least one step has been pushed by now, so visitors may read the entry at depth - 1.
    if (IsReference(type.kind)) return w.visit(slot, type, field, w.trail, w.context);
    if (type.kind == ValueKind::Record) return Fields(w, type.record(), slot);
    if (type.kind != ValueKind::Array || w.trail.depth >= Trail::kMaxDepth) return true;
    const std::size_t n = type.size(slot);
    for (std::size_t i = 0; i < n; ++i) {
        // An element takes a step of its own after the array's field: "cameras[2]" is cameras with
        // -1, then cameras with 2, at depth 2.
        w.trail.fields[w.trail.depth] = &field;
        w.trail.indices[w.trail.depth] = int(i);
        ++w.trail.depth;
        const bool go = Value(w, field, *type.element, type.at(slot, i));
        --w.trail.depth;
        if (!go) return false;
    }
    return true;
}

}  // namespace

std::string Trail::str() const {
    std::string out;
    for (int i = 0; i < depth; ++i) {
        if (indices[i] >= 0) {
            out += '[' + std::to_string(indices[i]) + ']';
            continue;
        }
        // The dot goes only between field names, so an array of records reads like
        // "wheels[1].hub".
        if (!out.empty()) out += '.';
        out += fields[i]->name();
    }
    return out;
}

bool Each(const ComponentType& type, Component& c, Visitor visit, void* context) {
    Walk w{visit, context, {}};
    // Component fields take the Component* as their owner.
    return Fields(w, type, static_cast<void*>(&c));
}

// The const_cast only satisfies Each's signature; the visitor here reads the slot and never writes
// it.
std::string FirstMissing(const ComponentType& type, const Component& c) {
    if (!type.hasRequired()) return {};
    std::string missing;
    Each(
        type, const_cast<Component&>(c),
        [](void* slot, const ValueType& t, const FieldInfo& field, const Trail& trail, void* context) {
            // An element of a required array is not itself required.
            const bool element = trail.indices[trail.depth - 1] >= 0;
            // Stopping at the first hit makes the result the earliest one in declaration order.
            if (!field.required() || element || !IsNull(t, slot)) return true;
            *static_cast<std::string*>(context) = trail.str();
            return false;
        },
        &missing);
    return missing;
}

bool IsNull(const ValueType& type, const void* slot) {
    switch (type.kind) {
        case ValueKind::ObjectRef: return *static_cast<GameObject* const*>(slot) == nullptr;
        case ValueKind::TransformRef: return *static_cast<Transform* const*>(slot) == nullptr;
        // Component slots go through the type's accessors, because the pointer's declared class is
        // not known here.
        case ValueKind::ComponentRef: return type.getRef(slot) == nullptr;
        case ValueKind::TemplateRef: return *static_cast<const ObjectTemplate* const*>(slot) == nullptr;
        default: return true;
    }
}

// Follows the pointer to ask its target, so it must run while destroyed targets are still
// allocated.
bool TargetDestroyed(const ValueType& type, const void* slot) {
    switch (type.kind) {
        case ValueKind::ObjectRef: {
            const GameObject* o = *static_cast<GameObject* const*>(slot);
            return o && o->isDestroyed();
        }
        case ValueKind::TransformRef: {
            const Transform* t = *static_cast<Transform* const*>(slot);
            return t && t->gameObject().isDestroyed();
        }
        case ValueKind::ComponentRef: {
            const Component* c = type.getRef(slot);
            return c && c->isDestroyed();
        }
        default: return false;
    }
}

void Clear(const ValueType& type, void* slot) {
    switch (type.kind) {
        case ValueKind::ObjectRef: *static_cast<GameObject**>(slot) = nullptr; break;
        case ValueKind::TransformRef: *static_cast<Transform**>(slot) = nullptr; break;
        case ValueKind::ComponentRef: type.setRef(slot, nullptr); break;
        default: break;
    }
}

}  // namespace platform::ReferenceWalk
