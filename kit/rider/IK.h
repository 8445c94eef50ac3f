#pragma once

#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/scene/Behaviour.h"

namespace platform {
class GameObject;
class Transform;
template <typename T> class TypeBuilder;
}  // namespace platform

namespace Tollan {

// Bends the chain of chainLength bones above its own bone so that the own bone reaches the target,
// by forward and backward reaching in the space of the chain's root (the top bone's parent); a pole
// decides which way the middle joints bend. While hasCrashed is set the bones are left to physics.
class IK : public platform::Behaviour {
public:
    static constexpr int kMaxIterations = 100;

    int chainLength = 2;
    platform::Transform* target = nullptr;  // created at set-up when empty
    platform::Transform* pole = nullptr;    // may be empty
    int iterations = 10;
    float delta = 0.001f;  // metres: close enough to stop
    float snapBackStrength = 1;
    platform::Vector3 extraRotation;  // degrees, added each frame to one bone's local Euler angles
    int rotationParentNumber = 0;     // that bone, counted up from the own bone
    bool hasCrashed = false;

    // The set-up found a root and every bone: the chain is solved.
    bool isValid() const { return valid_; }
    const platform::Transform* chainRoot() const { return root; }

    static void Reflect(platform::TypeBuilder<IK>& t);

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Initialise();
    void DoIK();
    void Reach(platform::Vector3 targetPosition);
    void BendTowardPole();
    void WriteBack(platform::Quaternion targetRotation);

    platform::Vector3 GetPositionRootSpace(const platform::Transform& t) const;
    platform::Vector3 ToWorldPosition(platform::Vector3 rootSpace) const;
    platform::Quaternion GetRotationRootSpace(const platform::Transform& t) const;
    platform::Quaternion ToWorldRotation(platform::Quaternion rootSpace) const;

    std::vector<float> bonesLength;
    float completeLength = 0;
    std::vector<platform::Transform*> bones;  // top (0) to the own bone
    std::vector<platform::Vector3> positions;
    std::vector<platform::Vector3> startDirection;
    std::vector<platform::Quaternion> startRotationBone;
    platform::Quaternion startRotationTarget;
    platform::Transform* root = nullptr;
    bool valid_ = false;
    int setUpFor_ = -1;  // the chainLength of the last set-up
    platform::GameObject* madeTarget_ = nullptr;
};

}  // namespace Tollan
