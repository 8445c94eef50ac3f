#pragma once

#include <functional>
#include <type_traits>

#include "platform/reflect/FieldInfo.h"

namespace platform {

// A read-only value computed by a getter of class C (a const member function or a callable taking
// const C&).
template <typename Owner, typename C, typename Getter> class PropertyField final : public FieldInfo {
public:
    using Value = std::remove_cvref_t<std::invoke_result_t<const Getter&, const C&>>;

    PropertyField(std::string name, const ValueType& type, Getter getter)
        : FieldInfo(std::move(name), FieldRole::Property, type), getter_(std::move(getter)) {}

    void* Address(void*) const override { return nullptr; }
    void Visit(const void* owner, Visitor visit, void* context) const override {
        const C& c = *static_cast<const C*>(static_cast<const Owner*>(owner));
        if constexpr (std::is_lvalue_reference_v<std::invoke_result_t<const Getter&, const C&>>) {
            // A getter that hands out a reference is read in place: no copy, so traces allocate nothing.
            const Value& value = std::invoke(getter_, c);
            visit(&value, context);
        } else {
            const Value value = std::invoke(getter_, c);
            visit(&value, context);
        }
    }

private:
    Getter getter_;
};

}  // namespace platform
