/*
 * Turns one reading of the bike per frame into poses for the rider's rig targets. Update copies
 * the bike's values into a BikePoseInput, and UpdatePose keeps that copy in bike_ and runs the
 * pose steps on it in a fixed order. Hip, spine and leg steps each choose a pose target by speed
 * and state and hand it to TransitionToTarget, which eases the rig target toward it. Hands are
 * placed without easing. Start has to run before the first pose, because the knees and the reverse
 * steps are offsets from local positions recorded there.
 */
#include "bike/BikerAnimationController.h"

#include <cmath>

#include "bike/KestrelBikeController.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Transform.h"

namespace Kestrel {

namespace Mathf = platform::Mathf;
using platform::Quaternion;
using platform::Transform;
using platform::Vector3;

// ---- Lifecycle ----

void BikerAnimationController::Start() {
    leftLegHint_InitalPos = leftLegHint_rig->localPosition();
    rightLegHint_InitalPos = rightLegHint_rig->localPosition();
    InitializeRigTargets();
    // Recorded before the first ReverseLegAnimation, which overwrites these same transforms each
    // frame. Steps built on the current position instead would add up and carry the feet away.
    leftlegReverseTargetInitialPos = leftlegReverseTarget->localPosition();
    rightlegReverseTargetInitialPos = rightlegReverseTarget->localPosition();
}

// Puts the rig into the idle pose at once, so the rider does not ease in from wherever the rig
// targets were placed. Local values are copied here, while the per-frame easing works on world
// positions and rotations.
void BikerAnimationController::InitializeRigTargets() {
    hipTarget_rig->SetLocalPositionAndRotation(hipIdleTarget->localPosition(), hipIdleTarget->localRotation());
    spineRootTarget_rig->setLocalRotation(spineIdleTarget->localRotation());
    spineTipTarget_rig->setLocalRotation(spineIdleTarget->localRotation());
    rightLegTarget_rig->setLocalPosition(rightlegIdleTarget->localPosition());
    leftLegTarget_rig->setLocalPosition(leftlegIdleTarget->localPosition());
}

void BikerAnimationController::Update() {
    const KestrelBikeController& b = *bikeController;
    BikePoseInput in;
    in.localBikeVelocity = b.localBikeVelocity();
    in.currentLeanAngle = b.currentLeanAngle();
    in.CurrentSteerInput = b.CurrentSteerInput();
    in.bikeIsGrounded = b.bikeIsGrounded;
    in.isDoingBurnout = b.isDoingBurnout();
    in.maxLeanAngle = b.bikeSettings.maxLeanAngle;
    UpdatePose(in, platform::Time::deltaTime(), platform::Time::time());
}

void BikerAnimationController::UpdatePose(const BikePoseInput& bike, float dt, float time) {
    bike_ = bike;
    const Vector3 v = bike.localBikeVelocity;
    // The size is the whole velocity, sideways and vertical parts included, and only the sign
    // comes from z. A local velocity of (3, 0, -4) gives -5.
    currentSpeed = v.z < 0.0f ? -v.magnitude() : v.magnitude();
    currentLeanAngle = bike.currentLeanAngle;
    // Has to come before the hip and spine steps, which read the offsets it computes from this
    // frame's lean.
    HandleLeaning(dt);
    HandleHipTargets(dt);
    HandleSpineTargets(dt);
    HandleLegTargets(dt);
    KeepHandsOnHandlebars();
    HandleKneesOffset(dt);
    // Moves the reverse foot targets after HandleLegTargets has read them, so the feet ease toward
    // the step positions set one frame earlier.
    ReverseLegAnimation(time);
}

// ---- Pose steps ----

float BikerAnimationController::LeanRatio() const { return Mathf::SafeDivide(currentLeanAngle, bike_.maxLeanAngle); }

void BikerAnimationController::HandleLeaning(float dt) {
    const float steering = bike_.CurrentSteerInput != 0 ? 1.0f : 0.0f;
    // Eases toward 1 while steering to either side and back toward 0 otherwise. The clamp stops a
    // long frame from overshooting: at leanSpeed 20, a dt of 0.05 or more reaches the goal in one
    // go.
    leanLerp += (steering - leanLerp) * Mathf::Clamp01(dt * leanSpeed);
    const float ratio = LeanRatio();
    // The hip shifts against the sign of the lean and sinks by half the shift on either side. With
    // the defaults, a lean of 20 out of 40 gives ratio 0.5, so x is -0.1 and y is -0.05.
    const float x = -ratio * maxHipPosOffset;
    leanPosOffsetForHip = {x, -std::fabs(x * 0.5f), 0.0f};
    // Only the hip roll is scaled by leanLerp, so it fades out when steering is released even if
    // the bike is still leaning. The spine roll follows the lean ratio alone.
    leanRotOffsetForHip = {0.0f, 0.0f, ratio * maxHipRotOffset * leanLerp};
    leanRotOffsetForSpine = {0.0f, 0.0f, ratio * maxSpineRotOffset};
}

void BikerAnimationController::HandleHipTargets(float dt) {
    const Transform* chosen = hipHighSpeedTarget;
    // Being airborne overrides speed. Slow() is also true for every negative speed, so the reverse
    // pose is chosen inside that branch. With the default thresholds, -0.5 to just under 1 is
    // idle, 5 is normal and 10 is already high speed.
    if (!bike_.bikeIsGrounded)
        chosen = hipInAirTarget;
    else if (Slow())
        chosen = Reversing() ? hipReverseTarget : hipIdleTarget;
    else if (currentSpeed < highSpeedThreshold)
        chosen = hipNormalSpeedTarget;
    TransitionToTarget(*hipTarget_rig, *chosen, leanPosOffsetForHip, leanRotOffsetForHip, dt);
}

void BikerAnimationController::HandleSpineTargets(float dt) {
    const Transform* chosen = spineHighSpeedTarget;
    // There is no airborne case here: in a jump the spine keeps following the speed while the hip
    // takes its own air target.
    if (Slow())
        chosen = Reversing() ? spineReverseTarget : spineIdleTarget;
    else if (currentSpeed < highSpeedThreshold)
        chosen = spineNormalSpeedTarget;
    TransitionToTarget(*spineRootTarget_rig, *chosen, Vector3::zero(), leanRotOffsetForSpine, dt);
    // The tip shares the root's target and roll but is pitched a further spineTipOffset degrees
    // about x, which bends the back between the two.
    TransitionToTarget(*spineTipTarget_rig, *chosen, Vector3::zero(),
                       leanRotOffsetForSpine + Vector3(spineTipOffset, 0, 0), dt);
}

void BikerAnimationController::HandleLegTargets(float dt) {
    const Transform* right = rightlegInMotionTarget;
    const Transform* left = leftlegInMotionTarget;
    // The feet leave the in-motion targets only when the bike is both slow and grounded, so a slow
    // bike in the air keeps them there.
    if (Slow() && bike_.bikeIsGrounded) {
        right = Reversing() ? rightlegReverseTarget : rightlegIdleTarget;
        left = Reversing() ? leftlegReverseTarget : leftlegIdleTarget;
    }
    TransitionToTarget(*rightLegTarget_rig, *right, Vector3::zero(), Vector3::zero(), dt);
    TransitionToTarget(*leftLegTarget_rig, *left, Vector3::zero(), Vector3::zero(), dt);
}

// The hands follow at once: the grips turn with the handlebar.
void BikerAnimationController::KeepHandsOnHandlebars() {
    // Tests RollingBack rather than Reversing, so the hands change grip even when
    // useReverseLegAnimation is off.
    const bool back = RollingBack();
    const Transform& right = back ? *rightHandReverseTarget : *rightHandTarget;
    const Transform& left = back ? *leftHandReverseTarget : *leftHandTarget;
    // One write each: the same local values as a position and then a rotation written apart.
    rightHandTarget_rig->SetPositionAndRotation(right.position(), right.rotation());
    leftHandTarget_rig->SetPositionAndRotation(left.position(), left.rotation());
}

// Both knees move outward whichever way the bike leans, quadratically up to full lean.
void BikerAnimationController::HandleKneesOffset(float dt) {
    const float r = std::fabs(LeanRatio());
    const float t = std::fmin(r, 1.0f);
    // The ratio enters twice, through s and through t. At half lean with the default 0.2, s is 0.1
    // and t is 0.5, which moves each knee 0.05. Past full lean t stays at 1 and the offset grows
    // linearly.
    const float s = maxKneeOffset * r;
    // Measured from the hint's starting position, not its current one, so the offset does not
    // build up from frame to frame.
    const Vector3 leftGoal = leftLegHint_InitalPos + Vector3(-s, 0, 0) * t;
    const Vector3 rightGoal = rightLegHint_InitalPos + Vector3(s, 0, 0) * t;
    const float k = Mathf::Clamp01(dt * leanSpeed);
    leftLegHint_rig->setLocalPosition(Vector3::LerpUnclamped(leftLegHint_rig->localPosition(), leftGoal, k));
    rightLegHint_rig->setLocalPosition(Vector3::LerpUnclamped(rightLegHint_rig->localPosition(), rightGoal, k));
}

// Runs every frame, used or not, so that the feet are mid-stride when reversing begins.
void BikerAnimationController::ReverseLegAnimation(float time) {
    const float a = time * reverseStepSpeed;
    const auto step = [this](Vector3 initial, float phase) {
        // The clamp drops the negative half of the sine, so a foot is lifted for half of each
        // cycle and stays at its initial height for the other half. Lifted, it travels from
        // +reverseStepDistance to -reverseStepDistance in z, then returns along the ground.
        return Vector3(initial.x, initial.y + reverseStepHeight * Mathf::Clamp01(std::sin(phase)),
                       initial.z + std::cos(phase) * reverseStepDistance);
    };
    leftlegReverseTarget->setLocalPosition(step(leftlegReverseTargetInitialPos, a));
    // Half a cycle apart from the left foot, so one foot is down while the other is raised. At the
    // default step speed of 5 a full cycle takes about 1.26 seconds.
    rightlegReverseTarget->setLocalPosition(step(rightlegReverseTargetInitialPos, a + Mathf::PI));
}

// Covers a fraction k of the remaining distance each frame. At the default speed of 5, a dt of
// 0.02 closes a tenth of the gap, and 0.2 or more lands on the goal. The offsets are in the
// desired target's own frame, so they turn with the bike. Working in world space lets the two
// transforms have different parents.
void BikerAnimationController::TransitionToTarget(Transform& target, const Transform& desiredTransform,
                                                  Vector3 PositionOffset, Vector3 RotationOffset, float dt) {
    const float k = Mathf::Clamp01(dt * transitionSpeed);
    const Vector3 goal = desiredTransform.TransformPoint(PositionOffset);
    const Quaternion goalRotation = desiredTransform.rotation() * Quaternion::Euler(RotationOffset);
    target.SetPositionAndRotation(Vector3::LerpUnclamped(target.position(), goal, k),
                                  Quaternion::Slerp(target.rotation(), goalRotation, k));
}

// ---- Reflection ----

void BikerAnimationController::Reflect(platform::TypeBuilder<BikerAnimationController>& t) {
    using B = BikerAnimationController;
    // Required names the references that Start and UpdatePose dereference without a null check. A
    // new pose target used in the same way belongs with them.
    t.Required("bikeController", &B::bikeController)
        .Field("maxHipPosOffset", &B::maxHipPosOffset)
        .Field("maxHipRotOffset", &B::maxHipRotOffset)
        .Field("maxSpineRotOffset", &B::maxSpineRotOffset)
        .Field("maxKneeOffset", &B::maxKneeOffset)
        .Field("spineTipOffset", &B::spineTipOffset)
        .Field("normalSpeedThreshold", &B::normalSpeedThreshold)
        .Field("highSpeedThreshold", &B::highSpeedThreshold)
        .Field("leanSpeed", &B::leanSpeed)
        .Field("transitionSpeed", &B::transitionSpeed)
        .Field("useReverseLegAnimation", &B::useReverseLegAnimation)
        .Field("reverseStepHeight", &B::reverseStepHeight)
        .Field("reverseStepDistance", &B::reverseStepDistance)
        .Field("reverseStepSpeed", &B::reverseStepSpeed)
        .Required("hipTarget_rig", &B::hipTarget_rig)
        .Required("spineRootTarget_rig", &B::spineRootTarget_rig)
        .Required("spineTipTarget_rig", &B::spineTipTarget_rig)
        .Required("rightLegTarget_rig", &B::rightLegTarget_rig)
        .Required("rightLegHint_rig", &B::rightLegHint_rig)
        .Required("leftLegTarget_rig", &B::leftLegTarget_rig)
        .Required("leftLegHint_rig", &B::leftLegHint_rig)
        .Required("rightHandTarget_rig", &B::rightHandTarget_rig)
        .Required("leftHandTarget_rig", &B::leftHandTarget_rig)
        .Field("headLookAtTarget_rig", &B::headLookAtTarget_rig)
        .Required("hipIdleTarget", &B::hipIdleTarget)
        .Required("hipNormalSpeedTarget", &B::hipNormalSpeedTarget)
        .Required("hipHighSpeedTarget", &B::hipHighSpeedTarget)
        .Required("hipInAirTarget", &B::hipInAirTarget)
        .Required("hipReverseTarget", &B::hipReverseTarget)
        .Required("spineIdleTarget", &B::spineIdleTarget)
        .Required("spineNormalSpeedTarget", &B::spineNormalSpeedTarget)
        .Required("spineHighSpeedTarget", &B::spineHighSpeedTarget)
        .Required("spineReverseTarget", &B::spineReverseTarget)
        .Required("leftlegIdleTarget", &B::leftlegIdleTarget)
        .Required("leftlegInMotionTarget", &B::leftlegInMotionTarget)
        .Required("leftlegReverseTarget", &B::leftlegReverseTarget)
        .Required("rightlegIdleTarget", &B::rightlegIdleTarget)
        .Required("rightlegInMotionTarget", &B::rightlegInMotionTarget)
        .Required("rightlegReverseTarget", &B::rightlegReverseTarget)
        .Required("leftHandTarget", &B::leftHandTarget)
        .Required("rightHandTarget", &B::rightHandTarget)
        .Required("leftHandReverseTarget", &B::leftHandReverseTarget)
        .Required("rightHandReverseTarget", &B::rightHandReverseTarget)
        .State("currentSpeed", &B::currentSpeed)
        .State("currentLeanAngle", &B::currentLeanAngle)
        .State("leanPosOffsetForHip", &B::leanPosOffsetForHip)
        .State("leanRotOffsetForHip", &B::leanRotOffsetForHip)
        .State("leanRotOffsetForSpine", &B::leanRotOffsetForSpine)
        .State("leftLegHint_InitalPos", &B::leftLegHint_InitalPos)
        .State("rightLegHint_InitalPos", &B::rightLegHint_InitalPos)
        .State("leftlegReverseTargetInitialPos", &B::leftlegReverseTargetInitialPos)
        .State("rightlegReverseTargetInitialPos", &B::rightlegReverseTargetInitialPos)
        .State("leanLerp", &B::leanLerp);
}

}  // namespace Kestrel
