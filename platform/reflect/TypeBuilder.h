#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/reflect/ComponentType.h"
#include "platform/reflect/MemberField.h"
#include "platform/reflect/MemberMethod.h"
#include "platform/reflect/PartMemberField.h"
#include "platform/reflect/PropertyField.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/reflect/ValueTypeOf.h"

namespace platform {

class Component;

// The class a const member-function getter belongs to (void for other callables).
template <typename G> struct GetterClass { using type = void; };
template <typename R, typename C> struct GetterClass<R (C::*)() const> { using type = C; };
template <typename R, typename C> struct GetterClass<R (C::*)() const noexcept> { using type = C; };

// What a component's or record's static Reflect(TypeBuilder<T>&) declares, in declaration order:
//
//   static void Reflect(platform::TypeBuilder<Bike>& t) {
//       t.Field("bikeSettings", &Bike::bikeSettings)      // a setting (loaded, saved, cloned, settable)
//        .Required("Rotator", &Bike::Rotator)             // a reference it cannot work without
//        .Field("label", &Bike::label).MaxLength(64)      // a string of at most 64 bytes
//        .State("currentGear", &Bike::currentGear)        // public run-time state (traced, never loaded)
//        .Property("localBikeVelocity", &Bike::localBikeVelocity)  // a getter (traced, read-only)
//        .Method("StartBike", &Bike::StartBike)           // an operation event lists may call
//        .Method("ChangeScene", &Bike::ChangeScene);      // one taking a fixed argument from the wiring
//   }
//
// Records (plain structs) declare fields the same way; only components have operations.
template <typename T> class TypeBuilder {
public:
    static constexpr bool kComponent = std::is_base_of_v<Component, T>;
    // Component fields are reached from the Component base, so base-class members work unchanged.
    using Owner = std::conditional_t<kComponent, Component, T>;

    TypeBuilder(TypeInfo& info, ComponentType* component) : info_(info), component_(component) {}

    template <typename C, typename M> TypeBuilder& Field(std::string_view name, M C::*member) {
        return Member(name, FieldRole::Setting, member);
    }
    // A setting naming an object, transform or component the type cannot work without.
    template <typename C, typename M> TypeBuilder& Required(std::string_view name, M C::*member) {
        static_assert(std::is_pointer_v<M>, "only references can be required");
        Member(name, FieldRole::Setting, member);
        info_.markLastRequired();
        return *this;
    }
    // The last field declared, a string, holds at most this many bytes: a longer one is refused when read.
    TypeBuilder& MaxLength(std::size_t bytes) {
        info_.limitLastLength(bytes);
        return *this;
    }
    template <typename C, typename M> TypeBuilder& State(std::string_view name, M C::*member) {
        return Member(name, FieldRole::State, member);
    }
    // Run-time state kept in a part (a record member) under a name of the type's own.
    template <typename C, typename P, typename M> TypeBuilder& State(std::string_view name, P C::*part, M P::*member) {
        static_assert(std::is_base_of_v<C, T>, "the part belongs to another class");
        info_.AddField(std::make_unique<PartMemberField<Owner, C, P, M>>(std::string(name), FieldRole::State,
                                                                         ValueTypeOf<M>(), part, member));
        return *this;
    }
    template <typename G> TypeBuilder& Property(std::string_view name, G getter) {
        using C = std::conditional_t<std::is_void_v<typename GetterClass<G>::type>, T, typename GetterClass<G>::type>;
        static_assert(std::is_base_of_v<C, T>, "the getter belongs to another class");
        using Field = PropertyField<Owner, C, G>;
        info_.AddField(
            std::make_unique<Field>(std::string(name), ValueTypeOf<typename Field::Value>(), std::move(getter)));
        return *this;
    }
    // Parameterless, or with one bool, int, float or string argument that the wiring gives.
    template <typename C, typename R, typename... A> TypeBuilder& Method(std::string_view name, R (C::*method)(A...)) {
        static_assert(kComponent, "only components have operations");
        static_assert(std::is_base_of_v<C, T>, "the operation belongs to another class");
        component_->AddMethod(std::make_unique<MemberMethod<C, R, A...>>(std::string(name), method));
        return *this;
    }
    // Declares a registered base class's fields and operations here, as its own Reflect does.
    template <typename B> TypeBuilder& Base() {
        static_assert(kComponent && std::is_base_of_v<B, T>, "Base<B>() takes a component base class");
        TypeBuilder<B> base(info_, component_);
        B::Reflect(base);
        return *this;
    }

private:
    template <typename C, typename M> TypeBuilder& Member(std::string_view name, FieldRole role, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the field belongs to another class");
        info_.AddField(std::make_unique<MemberField<Owner, C, M>>(std::string(name), role, ValueTypeOf<M>(), member));
        return *this;
    }

    TypeInfo& info_;
    ComponentType* component_;
};

// A record type's fields, declared once by its static Reflect.
template <typename R> const TypeInfo& RecordInfoOf() {
    static const TypeInfo info = [] {
        TypeInfo i(ShortTypeName(typeid(R)));
        TypeBuilder<R> b(i, nullptr);
        R::Reflect(b);
        return i;
    }();
    return info;
}

}  // namespace platform
