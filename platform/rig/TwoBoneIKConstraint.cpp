#include "platform/rig/TwoBoneIKConstraint.h"

#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/reflect/TypeBuilder.h"

namespace platform {

namespace {

// Below this a bone or a distance counts as zero length (metres).
constexpr float kTiny = 1e-5f;

float Share(float w) { return std::isfinite(w) ? Mathf::Clamp01(w) : 0.0f; }

// A unit vector square to u.
Vector3 AnyPerpendicular(Vector3 u) {
    const Vector3 other = std::fabs(u.y) < 0.9f ? Vector3::up() : Vector3::right();
    return Vector3::Normalize(Vector3::Cross(u, other));
}

}  // namespace

void TwoBoneIKConstraint::Solve(RigPose& pose) {
    const float w = EffectiveWeight();
    if (!root || !mid || !tip || !target || w <= 0.0f) return;
    const float positionShare = w * Share(targetPositionWeight);
    if (positionShare > 0.0f) {
        const Vector3 a = pose.position(Root());
        const float upper = Vector3::Distance(pose.position(Mid()), a);
        const float lower = Vector3::Distance(pose.position(Tip()), pose.position(Mid()));
        const Vector3 goal = Vector3::LerpUnclamped(pose.position(Tip()), pose.position(Target()), positionShare);
        if (upper > kTiny && lower > kTiny && goal.isFinite()) {
            Bend(pose, goal, upper, lower);
            Reach(pose, goal);
            if (hint) TurnTowardHint(pose, goal, w * Share(hintWeight));
        }
    }
    const float rotationShare = w * Share(targetRotationWeight);
    if (rotationShare > 0.0f)
        pose.setRotation(Tip(), Quaternion::Slerp(pose.rotation(Tip()), pose.rotation(Target()), rotationShare));
}

Vector3 TwoBoneIKConstraint::BendSide(RigPose& pose, Vector3 u) const {
    Vector3 side{};
    if (hint) side = Vector3::Normalize(Vector3::ProjectOnPlane(pose.position(Hint()) - pose.position(Root()), u));
    if (side == Vector3::zero())
        side = Vector3::Normalize(Vector3::ProjectOnPlane(pose.rotation(Root()) * Vector3::forward(), u));
    return side == Vector3::zero() ? AnyPerpendicular(u) : side;
}

// Opens the mid joint so that root and tip lie the goal's distance apart (law of cosines), keeping the
// plane the chain bends in.
void TwoBoneIKConstraint::Bend(RigPose& pose, Vector3 goal, float upper, float lower) {
    const Vector3 a = pose.position(Root());
    const Vector3 b = pose.position(Mid());
    const Vector3 lowerBone = pose.position(Tip()) - b;
    const float reach = Mathf::Clamp((goal - a).magnitude(), std::fabs(upper - lower), upper + lower);
    const float cosInner =
        Mathf::Clamp((upper * upper + lower * lower - reach * reach) / (2.0f * upper * lower), -1.0f, 1.0f);
    const float outer = Mathf::PI - std::acos(cosInner);  // between the upper bone's line and the lower bone

    const Vector3 u = (b - a) / upper;
    Vector3 v = Vector3::Normalize(lowerBone - u * Vector3::Dot(lowerBone, u));
    if (v == Vector3::zero()) v = BendSide(pose, u);
    const Vector3 wanted = (u * std::cos(outer) + v * std::sin(outer)) * lower;
    const Vector3 normal = Vector3::Normalize(Vector3::Cross(u, v));
    const float turn = Vector3::SignedAngle(lowerBone, wanted, normal);
    pose.setRotation(Mid(), Quaternion::AngleAxis(turn, normal) * pose.rotation(Mid()));
}

// Swings the whole chain about the root so that the tip lies on the line to the goal.
void TwoBoneIKConstraint::Reach(RigPose& pose, Vector3 goal) {
    const Vector3 a = pose.position(Root());
    const Vector3 toTip = pose.position(Tip()) - a;
    const Vector3 toGoal = goal - a;
    if (toTip.magnitude() <= kTiny || toGoal.magnitude() <= kTiny) return;
    pose.setRotation(Root(), Quaternion::FromToRotation(toTip, toGoal) * pose.rotation(Root()));
}

// Turns the chain about the root-to-goal line, which leaves the tip where it is, until the mid joint
// lies on the hint's side.
void TwoBoneIKConstraint::TurnTowardHint(RigPose& pose, Vector3 goal, float share) {
    if (share <= 0.0f) return;
    const Vector3 a = pose.position(Root());
    const Vector3 axis = Vector3::Normalize(goal - a);
    if (axis == Vector3::zero()) return;
    const Vector3 bendNow = Vector3::ProjectOnPlane(pose.position(Mid()) - a, axis);
    const Vector3 bendWanted = Vector3::ProjectOnPlane(pose.position(Hint()) - a, axis);
    if (bendNow.magnitude() <= kTiny || bendWanted.magnitude() <= kTiny) return;
    const float turn = Vector3::SignedAngle(bendNow, bendWanted, axis) * share;
    pose.setRotation(Root(), Quaternion::AngleAxis(turn, axis) * pose.rotation(Root()));
}

void TwoBoneIKConstraint::Reflect(TypeBuilder<TwoBoneIKConstraint>& t) {
    using C = TwoBoneIKConstraint;
    t.Base<RigConstraint>()
        .Required("root", &C::root)
        .Required("mid", &C::mid)
        .Required("tip", &C::tip)
        .Field("target", &C::target)
        .Field("hint", &C::hint)
        .Field("targetPositionWeight", &C::targetPositionWeight)
        .Field("targetRotationWeight", &C::targetRotationWeight)
        .Field("hintWeight", &C::hintWeight);
}

}  // namespace platform
