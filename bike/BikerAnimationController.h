#pragma once

#include "bike/BikePoseInput.h"
#include "platform/core/Vector3.h"
#include "platform/scene/Behaviour.h"

namespace platform {
class Transform;
template <typename T> class TypeBuilder;
}  // namespace platform

namespace Kestrel {

class KestrelBikeController;

// Seats the rider: every frame it picks the pose targets that fit the bike's state (idle, normal or
// high speed, in the air, rolling backwards), eases the rig targets toward them, leans hip and spine
// with the bike, spreads the knees, keeps the hands on the grips and steps the feet while reversing.
// The constraint rig then solves the skeleton from the rig targets. It writes nothing to the bike.
class BikerAnimationController : public platform::Behaviour {
public:
    using Transform = platform::Transform;

    KestrelBikeController* bikeController = nullptr;
    float maxHipPosOffset = 0.2f;
    float maxHipRotOffset = 20.0f;
    float maxSpineRotOffset = 10.0f;
    float maxKneeOffset = 0.2f;
    float spineTipOffset = 10.0f;
    float normalSpeedThreshold = 1.0f;
    float highSpeedThreshold = 10.0f;
    float leanSpeed = 20.0f;
    float transitionSpeed = 5.0f;

    // Reverse leg animation.
    bool useReverseLegAnimation = true;
    float reverseStepHeight = 0.25f;
    float reverseStepDistance = 0.5f;
    float reverseStepSpeed = 5.0f;

    // Rig references.
    Transform* hipTarget_rig = nullptr;
    Transform* spineRootTarget_rig = nullptr;
    Transform* spineTipTarget_rig = nullptr;
    Transform* rightLegTarget_rig = nullptr;
    Transform* rightLegHint_rig = nullptr;
    Transform* leftLegTarget_rig = nullptr;
    Transform* leftLegHint_rig = nullptr;
    Transform* rightHandTarget_rig = nullptr;
    Transform* leftHandTarget_rig = nullptr;
    Transform* headLookAtTarget_rig = nullptr;

    // Hip targets.
    Transform* hipIdleTarget = nullptr;
    Transform* hipNormalSpeedTarget = nullptr;
    Transform* hipHighSpeedTarget = nullptr;
    Transform* hipInAirTarget = nullptr;
    Transform* hipReverseTarget = nullptr;
    // Spine targets.
    Transform* spineIdleTarget = nullptr;
    Transform* spineNormalSpeedTarget = nullptr;
    Transform* spineHighSpeedTarget = nullptr;
    Transform* spineReverseTarget = nullptr;
    // Leg targets.
    Transform* leftlegIdleTarget = nullptr;
    Transform* leftlegInMotionTarget = nullptr;
    Transform* leftlegReverseTarget = nullptr;
    Transform* rightlegIdleTarget = nullptr;
    Transform* rightlegInMotionTarget = nullptr;
    Transform* rightlegReverseTarget = nullptr;
    // Hand targets.
    Transform* leftHandTarget = nullptr;
    Transform* rightHandTarget = nullptr;
    Transform* leftHandReverseTarget = nullptr;
    Transform* rightHandReverseTarget = nullptr;

    // Bike data of this frame.
    float currentSpeed = 0.0f;
    float currentLeanAngle = 0.0f;

    // One frame's pose from a reading of the bike, dt seconds after the last and at time seconds since
    // the start (the reverse step cycle's clock). Update calls it with bikeController's values.
    void UpdatePose(const BikePoseInput& bike, float dt, float time);

    void Start() override;
    void Update() override;

    static void Reflect(platform::TypeBuilder<BikerAnimationController>& t);

private:
    void InitializeRigTargets();
    void HandleLeaning(float dt);
    void HandleHipTargets(float dt);
    void HandleSpineTargets(float dt);
    void HandleLegTargets(float dt);
    void KeepHandsOnHandlebars();
    void HandleKneesOffset(float dt);
    void ReverseLegAnimation(float time);
    void TransitionToTarget(Transform& target, const Transform& desiredTransform, platform::Vector3 PositionOffset,
                            platform::Vector3 RotationOffset, float dt);

    bool Slow() const { return currentSpeed < normalSpeedThreshold; }
    // Rolling backwards faster than a creep, not in a burnout; reversing also needs the reverse legs.
    bool RollingBack() const { return currentSpeed < -0.5f && !bike_.isDoingBurnout; }
    bool Reversing() const { return RollingBack() && useReverseLegAnimation; }
    // currentLeanAngle / maxLeanAngle, 0 when the bike cannot lean.
    float LeanRatio() const;

    BikePoseInput bike_;
    platform::Vector3 leanPosOffsetForHip{};
    platform::Vector3 leanRotOffsetForHip{};
    platform::Vector3 leanRotOffsetForSpine{};
    platform::Vector3 leftLegHint_InitalPos{};
    platform::Vector3 rightLegHint_InitalPos{};
    platform::Vector3 leftlegReverseTargetInitialPos{};
    platform::Vector3 rightlegReverseTargetInitialPos{};
    float leanLerp = 0.0f;
};

}  // namespace Kestrel
