#pragma once

#include "platform/core/Vector3.h"

namespace platform {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point{};
    Vector3 normal{};       // unit, facing the ray's origin
    float distance = 0.0f;  // from the ray's origin
    Collider* collider = nullptr;
    int triangleIndex = -1;  // the mesh triangle that was hit, -1 for other shapes

    Rigidbody* rigidbody() const;
    Transform* transform() const;
};

}  // namespace platform
