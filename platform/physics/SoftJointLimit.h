#pragma once

namespace platform {

// One angular limit of a joint, in degrees.
struct SoftJointLimit {
    float limit = 0.0f;
    float bounciness = 0.0f;

    bool operator==(const SoftJointLimit&) const = default;
};

}  // namespace platform
