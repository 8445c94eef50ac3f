#pragma once

#include <memory>
#include <typeinfo>

#include "platform/reflect/MethodInfo.h"
#include "platform/reflect/TypeInfo.h"

namespace platform {

class Component;

// A registered component class: its name in scene files, how to make one, its fields and operations.
class ComponentType final : public TypeInfo {
public:
    using Factory = std::unique_ptr<Component> (*)();
    // Whether a component is of the class or of one derived from it.
    using InstanceTest = bool (*)(const Component&);

    ComponentType(std::string name, const std::type_info& cppType, Factory create, bool behaviour,
                  InstanceTest instance = nullptr)
        : TypeInfo(std::move(name)), cppType_(&cppType), create_(create), instance_(instance), behaviour_(behaviour) {}

    const std::type_info& cppType() const { return *cppType_; }
    // Transform and abstract classes are declared for tracing but never created from a file.
    bool creatable() const { return create_ != nullptr; }
    std::unique_ptr<Component> Create() const;
    // Behaviours have an enabled flag in files.
    bool isBehaviour() const { return behaviour_; }
    // Exactly this class (not a subclass registered under another name).
    bool IsTypeOf(const Component& c) const;
    // This class or any class derived from it (a base's settings reach its subclasses' components).
    bool IsInstance(const Component& c) const { return IsTypeOf(c) || (instance_ && instance_(c)); }

    const std::vector<std::unique_ptr<MethodInfo>>& methods() const { return methods_; }
    const MethodInfo* FindMethod(std::string_view name) const;
    void AddMethod(std::unique_ptr<MethodInfo> method);

    // Owner pointers of component fields are Component*.
    void CopySettings(Component& dst, const Component& src) const;

private:
    const std::type_info* cppType_;
    Factory create_;
    InstanceTest instance_;
    bool behaviour_;
    std::vector<std::unique_ptr<MethodInfo>> methods_;
};

}  // namespace platform
