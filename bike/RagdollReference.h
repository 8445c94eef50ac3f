#pragma once

#include "platform/scene/Component.h"

namespace platform {
class Rigidbody;
template <typename T> class TypeBuilder;
}  // namespace platform

namespace Kestrel {

// The fifteen bodies of a rider ragdoll, by limb; a record for tools, read by nothing while riding.
class RagdollReference : public platform::Component {
public:
    platform::Rigidbody* hips = nullptr;
    platform::Rigidbody* leftUpperLeg = nullptr;
    platform::Rigidbody* leftLowerLeg = nullptr;
    platform::Rigidbody* leftFoot = nullptr;
    platform::Rigidbody* rightUpperLeg = nullptr;
    platform::Rigidbody* rightLowerLeg = nullptr;
    platform::Rigidbody* rightFoot = nullptr;
    platform::Rigidbody* chest = nullptr;
    platform::Rigidbody* leftUpperArm = nullptr;
    platform::Rigidbody* leftLowerArm = nullptr;
    platform::Rigidbody* leftHand = nullptr;
    platform::Rigidbody* rightUpperArm = nullptr;
    platform::Rigidbody* rightLowerArm = nullptr;
    platform::Rigidbody* rightHand = nullptr;
    platform::Rigidbody* head = nullptr;

    static void Reflect(platform::TypeBuilder<RagdollReference>& t);
};

}  // namespace Kestrel
