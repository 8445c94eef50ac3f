#pragma once

#include "platform/reflect/FieldInfo.h"

namespace platform {

// A data member M of class C, reached from an owner pointer of type Owner (Component for components).
template <typename Owner, typename C, typename M> class MemberField final : public FieldInfo {
public:
    MemberField(std::string name, FieldRole role, const ValueType& type, M C::*member)
        : FieldInfo(std::move(name), role, type), member_(member) {}

    void* Address(void* owner) const override { return &(static_cast<C*>(static_cast<Owner*>(owner))->*member_); }
    void Visit(const void* owner, Visitor visit, void* context) const override {
        visit(&(static_cast<const C*>(static_cast<const Owner*>(owner))->*member_), context);
    }

private:
    M C::*member_;
};

}  // namespace platform
