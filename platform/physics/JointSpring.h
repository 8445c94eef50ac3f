#pragma once

namespace platform {

template <typename T> class TypeBuilder;

// A spring-damper. For a wheel's suspension targetPosition is the rest point along the travel:
// 0 fully compressed, 1 fully extended.
struct JointSpring {
    static void Reflect(TypeBuilder<JointSpring>& t);

    float spring = 35000.0f;
    float damper = 4500.0f;
    float targetPosition = 0.5f;

    bool operator==(const JointSpring&) const = default;
};

}  // namespace platform
