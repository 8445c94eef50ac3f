#pragma once

namespace platform {

template <typename T> class TypeBuilder;

// One angular limit of a joint, in degrees.
struct SoftJointLimit {
    static void Reflect(TypeBuilder<SoftJointLimit>& t);

    float limit = 0.0f;
    float bounciness = 0.0f;

    bool operator==(const SoftJointLimit&) const = default;
};

}  // namespace platform
