#pragma once

namespace platform {

template <typename T> class TypeBuilder;

// Surface of a collider. Two touching colliders use the mean of their frictions and the larger
// bounciness.
struct PhysicsMaterial {
    static void Reflect(TypeBuilder<PhysicsMaterial>& t);

    float friction = 0.6f;
    float bounciness = 0.0f;

    bool operator==(const PhysicsMaterial&) const = default;
};

}  // namespace platform
