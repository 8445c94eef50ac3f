#pragma once

#include <array>

#include "platform/core/Vector3.h"
#include "platform/physics/ContactPoint.h"

namespace platform {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// A contact between two colliders as one of them sees it. Handed to OnCollisionEnter/Exit; valid only
// during the callback.
struct Collision {
    static constexpr int kMaxContacts = 8;

    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body, or nullptr when it is static
    Collider* thisCollider = nullptr;
    Rigidbody* thisRigidbody = nullptr;
    // Impulse the contact applied to this side during the step, in newton seconds (normal and friction
    // together); its length over this body's mass is the change of velocity the contact imposed.
    Vector3 impulse{};
    // Velocity of the other body minus this one's, as they were before the step resolved the contact.
    Vector3 relativeVelocity{};
    std::array<ContactPoint, kMaxContacts> contacts{};
    int contactCount = 0;

    const ContactPoint& GetContact(int i) const { return contacts[std::size_t(i)]; }
    GameObject& gameObject() const;
    Transform& transform() const;
};

}  // namespace platform
