/*
 * Turns a bone toward the blended position of its sources, by the shortest arc and in proportion
 * to the weight. The bone's position is only read, and without a blended point the pose stays
 * untouched.
 */
#include "platform/rig/MultiAimConstraint.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/rig/SourceBlend.h"

namespace platform {

void MultiAimConstraint::Solve(RigPose& pose) {
    const float w = EffectiveWeight();
    if (!constrainedObject || w <= 0.0f) return;
    Vector3 point;
    if (!SourceBlend::Position(pose, sourceObjects, InputNodes(), {}, point)) return;
    const int bone = Node(0);
    const Quaternion current = pose.rotation(bone);
    // Carries the axis out of the bone's frame, to be comparable with the direction to the point.
    const Vector3 aim = current * Vector3::Normalize(aimAxis);
    const Vector3 toPoint = point - pose.position(bone);
    // FromToRotation gives the identity for a zero aim axis or a point on the bone.
    const Quaternion aimed = Quaternion::FromToRotation(aim, toPoint) * current;
    // A bone 40 degrees off its target turns 20 at weight 0.5.
    pose.setRotation(bone, Quaternion::Slerp(current, aimed, w));
}

void MultiAimConstraint::Reflect(TypeBuilder<MultiAimConstraint>& t) {
    t.Base<RigConstraint>()
        .Required("constrainedObject", &MultiAimConstraint::constrainedObject)
        .Field("sourceObjects", &MultiAimConstraint::sourceObjects)
        .Field("aimAxis", &MultiAimConstraint::aimAxis);
}

}  // namespace platform
