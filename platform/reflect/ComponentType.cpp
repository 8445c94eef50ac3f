/*
 * Makes components through the stored factory, and keeps their operations in a list that is
 * searched by exact name.
 */
#include "platform/reflect/ComponentType.h"

#include "platform/core/Log.h"
#include "platform/scene/Component.h"

namespace platform {

std::unique_ptr<Component> ComponentType::Create() const { return create_ ? create_() : nullptr; }

bool ComponentType::IsTypeOf(const Component& c) const { return typeid(c) == *cppType_; }

const MethodInfo* ComponentType::FindMethod(std::string_view name) const {
    for (const auto& m : methods_)
        if (m->name() == name) return m.get();
    return nullptr;
}

void ComponentType::AddMethod(std::unique_ptr<MethodInfo> method) {
    // The first declaration stays; a repeat is logged and freed when this returns.
    if (FindMethod(method->name())) {
        Log::ErrorF("%s declares the operation \"%s\" twice", name().c_str(), method->name().c_str());
        return;
    }
    methods_.push_back(std::move(method));
}

void ComponentType::CopySettings(Component& dst, const Component& src) const {
    // Both pointers must be converted from Component references, because the fields cast them back
    // to Component before reaching a member.
    TypeInfo::CopySettings(static_cast<void*>(&dst), static_cast<const void*>(&src));
}

}  // namespace platform
