#pragma once

#include "platform/reflect/FieldInfo.h"

namespace platform {

// A data member M of a part P that class C holds (a record of run-time state), reflected under a name
// of C's own, as if it were C's member: the part groups the code's state without renaming what traces,
// settings and files read.
template <typename Owner, typename C, typename P, typename M> class PartMemberField final : public FieldInfo {
public:
    PartMemberField(std::string name, FieldRole role, const ValueType& type, P C::*part, M P::*member)
        : FieldInfo(std::move(name), role, type), part_(part), member_(member) {}

    void* Address(void* owner) const override {
        return &((static_cast<C*>(static_cast<Owner*>(owner))->*part_).*member_);
    }
    void Visit(const void* owner, Visitor visit, void* context) const override {
        visit(&((static_cast<const C*>(static_cast<const Owner*>(owner))->*part_).*member_), context);
    }

private:
    P C::*part_;
    M P::*member_;
};

}  // namespace platform
