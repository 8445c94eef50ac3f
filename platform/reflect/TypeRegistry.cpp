/*
 * Holds component types and finds them by name, by C++ class or as the prefix of a longer text. A
 * type is filled with its fields first and then handed to Add, which owns it and enters it in both
 * maps; after that it is only given out as const. Register asks Existing before it builds
 * anything, so one name and one class lead to one entry. The first use of the global registry also
 * hooks a reference guard into the engine setup.
 */
#include "platform/reflect/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>

#include "platform/core/EngineContext.h"
#include "platform/core/Log.h"
#include "platform/reflect/ReflectedReferenceGuard.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace platform {

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so it is copied into a string and then
    // released with free. On failure the pointer is null, the raw name is used and free does
    // nothing.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    const std::size_t colon = name.rfind("::");
    // For "platform::Transform" the separator is at 8, so the text from 10 on, "Transform",
    // remains.
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

namespace {

// Transform is part of every object; files write it as "transform", traces read these.
void ReflectTransform(TypeBuilder<Transform>& t) {
    t.Property("position", &Transform::position)
        .Property("rotation", &Transform::rotation)
        .Property("eulerAngles", &Transform::eulerAngles)
        .Property("localPosition", &Transform::localPosition)
        .Property("localRotation", &Transform::localRotation)
        .Property("localEulerAngles", &Transform::localEulerAngles)
        .Property("localScale", &Transform::localScale)
        .Property("lossyScale", &Transform::lossyScale)
        .Property("forward", &Transform::forward)
        .Property("right", &Transform::right)
        .Property("up", &Transform::up);
}

}  // namespace

TypeRegistry::TypeRegistry() {
    // The factory is null, as Register leaves it for a class it cannot default-construct.
    auto transform = std::make_unique<ComponentType>("Transform", typeid(Transform), nullptr, false);
    TypeBuilder<Transform> builder(*transform, transform.get());
    ReflectTransform(builder);
    Add(std::move(transform));
}

namespace {
struct GuardPart {
    ReflectedReferenceGuard guard{TypeRegistry::Global()};
};
void InstallGuard(EngineContext& context) { context.setReferenceGuard(&context.Part<GuardPart>().guard); }
}  // namespace

TypeRegistry& TypeRegistry::Global() {
    // Both statics are set once, on the first call and in this order. The comma expression gives
    // the setup call a value that a static can hold.
    static TypeRegistry registry;
    // Once reflection is in the process, every engine's scenes consult a guard of their own over it:
    // references of registered types never dangle.
    static const bool added = (EngineContext::AddSetup(&InstallGuard), true);
    (void)added;
    return registry;
}

// Null means that name and class are both free and Register may go on. When the name belongs to
// one class and the class to another name, the name's entry wins, so the result may describe a
// class other than the one asked for.
const ComponentType* TypeRegistry::Existing(const std::string& name, const std::type_info& type) const {
    const ComponentType* byName = Find(name);
    const ComponentType* byClass = TypeOf(type);
    if (byName && byName == byClass) return byName;
    if (byName) {
        Log::ErrorF("component type name \"%s\" is already registered for another class", name.c_str());
        return byName;
    }
    if (byClass) {
        Log::ErrorF("component class already registered as \"%s\"; \"%s\" refused", byClass->name().c_str(),
                    name.c_str());
        return byClass;
    }
    return nullptr;
}

const ComponentType& TypeRegistry::Add(std::unique_ptr<ComponentType> type) {
    // Taken before the move, which leaves type null.
    const ComponentType& ref = *type;
    types_.push_back(std::move(type));
    // The key is a view of the type's own name. The type sits on the heap, so the view stays valid
    // when types_ grows; emplace would not replace an entry that is already there.
    byName_.emplace(ref.name(), &ref);
    byClass_.emplace(std::type_index(ref.cppType()), &ref);
    return ref;
}

const ComponentType* TypeRegistry::Find(std::string_view name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

// typeid gives the dynamic class of c, so an unregistered subclass of a registered class yields
// nullptr.
const ComponentType* TypeRegistry::TypeOf(const Component& c) const { return TypeOf(typeid(c)); }

const ComponentType* TypeRegistry::TypeOf(const std::type_info& type) const {
    const auto it = byClass_.find(std::type_index(type));
    return it == byClass_.end() ? nullptr : it->second;
}

const ComponentType* TypeRegistry::LongestPrefix(std::string_view text) const {
    const ComponentType* best = nullptr;
    for (const auto& t : types_) {
        const std::string& n = t->name();
        if (n.size() > text.size() || text.compare(0, n.size(), n) != 0) continue;
        // The name must end at a dot: "GameManager" fits "GameManager.score" but not
        // "GameManagerOld".
        if (n.size() < text.size() && text[n.size()] != '.') continue;
        // Names may contain dots themselves, so "A" and "A.B" both fit "A.B.speed"; the longer one
        // wins.
        if (!best || n.size() > best->name().size()) best = t.get();
    }
    return best;
}

void TypeRegistry::FindComponents(const Scene& scene, const ComponentType& type, std::vector<Component*>& out) {
    for (const auto& o : scene.objects()) {
        if (o->isDestroyed()) continue;
        // The transform has its own accessor, and a match settles the object without a look at its
        // other components. Results are appended; out is not cleared.
        if (type.IsTypeOf(o->transform())) {
            out.push_back(&o->transform());
            continue;
        }
        for (const auto& c : o->components())
            if (!c->isDestroyed() && type.IsTypeOf(*c)) out.push_back(c.get());
    }
}

}  // namespace platform
