/*
 * Lets a wired call run a member function without knowing its class or signature. The argument
 * kind comes from the signature at construction, and Invoke reads the matching value out of the
 * EventArgument.
 */
#pragma once

#include "platform/reflect/MethodInfo.h"

namespace platform {

// A member function of C taking nothing or one argument; its result, if any, is dropped.
template <typename C, typename R, typename... A> class MemberMethod final : public MethodInfo {
    static_assert(sizeof...(A) <= 1, "an operation wired in a scene takes at most one argument");

public:
    MemberMethod(std::string name, R (C::*method)(A...)) : MethodInfo(std::move(name), KindOf()), method_(method) {}

    void Invoke(Component& target, const EventArgument& argument) const override {
        // This downcast is unchecked, so a target of another class would be undefined behaviour.
        C& c = static_cast<C&>(target);
        if constexpr (sizeof...(A) == 0) {
            (void)argument;
            (c.*method_)();
        } else {
            (c.*method_)(ArgumentValue<A...>(argument));
        }
    }

private:
    static constexpr ArgumentKind KindOf() {
        if constexpr (sizeof...(A) == 0)
            return ArgumentKind::None;
        else
            return ArgumentKindOf<A...>();
    }

    R (C::*method_)(A...);
};

}  // namespace platform
