#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/reflect/ComponentType.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"

namespace platform {

class Scene;

template <typename T>
concept HasReflect = requires(TypeBuilder<T>& b) {
    T::Reflect(b);
};

// Every component type that scene files may name, by its registered name ("Kestrel.KestrelBikeController",
// "Tollan.RB_Controller", "GameManager"). Transform is built in (read-only properties for traces).
class TypeRegistry {
public:
    TypeRegistry();
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    // The process's catalogue of component types. Types are code, not state: every engine in the
    // process knows the same ones, whether registered before it was made or after.
    static TypeRegistry& Global();

    // Registers T once under name and runs T::Reflect if T has one. Registering the same class under
    // the same name again returns the first registration; a name or class taken otherwise is refused
    // with an error line (the first registration stays).
    template <typename T> const ComponentType& Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "only components are registered");
        if (const ComponentType* existing = Existing(name, typeid(T))) return *existing;
        ComponentType::Factory create = nullptr;
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            create = +[]() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
        const ComponentType::InstanceTest instance =
            +[](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        auto type = std::make_unique<ComponentType>(std::move(name), typeid(T), create, std::is_base_of_v<Behaviour, T>,
                                                    instance);
        if constexpr (HasReflect<T>) {
            TypeBuilder<T> builder(*type, type.get());
            T::Reflect(builder);
        }
        return Add(std::move(type));
    }

    const ComponentType* Find(std::string_view name) const;
    // The registration of c's exact class, or nullptr.
    const ComponentType* TypeOf(const Component& c) const;
    template <typename T> const ComponentType* TypeOf() const { return TypeOf(typeid(T)); }
    const ComponentType* TypeOf(const std::type_info& type) const;
    // The longest registered name that text starts with and that is followed by '.' or ends text.
    const ComponentType* LongestPrefix(std::string_view text) const;
    const std::vector<std::unique_ptr<ComponentType>>& types() const { return types_; }

    // Components of exactly that type in the scene, in creation order, active or not.
    static void FindComponents(const Scene& scene, const ComponentType& type, std::vector<Component*>& out);

private:
    const ComponentType* Existing(const std::string& name, const std::type_info& type) const;
    const ComponentType& Add(std::unique_ptr<ComponentType> type);

    std::vector<std::unique_ptr<ComponentType>> types_;
    std::unordered_map<std::string_view, const ComponentType*> byName_;
    std::unordered_map<std::type_index, const ComponentType*> byClass_;
};

}  // namespace platform
