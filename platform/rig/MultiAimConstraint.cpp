/*
 * Aims one bone at the blended position of its sources, working in world space on the pose the
 * bone has when Solve runs.
 */
#include "platform/rig/MultiAimConstraint.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/rig/SourceBlend.h"
#include "platform/scene/Transform.h"

namespace platform {

void MultiAimConstraint::Solve() {
    const float w = EffectiveWeight();
    if (!constrainedObject || w <= 0.0f) return;
    Vector3 point;
    if (!SourceBlend::Position(sourceObjects, {}, point)) return;
    Transform& bone = *constrainedObject;
    const Quaternion current = bone.rotation();
    // The axis is turned into world space to match toPoint. With aim (0, 0, 1) and toPoint (1, 0,
    // 0) the full arc is 90 degrees, and a weight of 0.5 turns the bone by 45.
    const Vector3 aim = current * Vector3::Normalize(aimAxis);
    const Vector3 toPoint = point - bone.position();
    // FromToRotation gives the identity for a zero aim axis or a point on the bone.
    const Quaternion aimed = Quaternion::FromToRotation(aim, toPoint) * current;
    bone.setRotation(Quaternion::Slerp(current, aimed, w));
}

void MultiAimConstraint::Reflect(TypeBuilder<MultiAimConstraint>& t) {
    t.Base<RigConstraint>()
        .Required("constrainedObject", &MultiAimConstraint::constrainedObject)
        .Field("sourceObjects", &MultiAimConstraint::sourceObjects)
        .Field("aimAxis", &MultiAimConstraint::aimAxis);
}

}  // namespace platform
