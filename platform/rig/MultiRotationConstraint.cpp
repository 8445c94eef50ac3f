/*
 * Makes one bone follow the blended rotation of its sources. Offsets taken with the rest pose go
 * through SourceBlend first, then the fixed Euler offset is added, and the weight blends the
 * result with the bone's current rotation.
 */
#include "platform/rig/MultiRotationConstraint.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/rig/SourceBlend.h"
#include "platform/scene/Transform.h"

namespace platform {

void MultiRotationConstraint::OnRestCaptured() {
    rotationOffsets_.clear();
    if (!maintainOffset || !constrainedObject) return;
    const Quaternion q = constrainedObject->rotation();
    // Inverse(source) * bone is what SourceBlend later multiplies onto the source's rotation, so a
    // source that has not turned gives back q. Null sources get the identity to keep the indexes
    // aligned.
    for (const WeightedTransform& s : sourceObjects)
        rotationOffsets_.push_back(s.transform ? Quaternion::Inverse(s.transform->rotation()) * q
                                               : Quaternion::identity());
}

void MultiRotationConstraint::Solve() {
    const float w = EffectiveWeight();
    if (!constrainedObject || w <= 0.0f) return;
    Quaternion rotation;
    if (!SourceBlend::Rotation(sourceObjects, rotationOffsets_, rotation)) return;
    // Multiplied on the right, so the offset turns about the axes of the blended rotation, not the
    // world's.
    if (offset != Vector3::zero()) rotation = rotation * Quaternion::Euler(offset);
    Transform& bone = *constrainedObject;
    bone.setRotation(Quaternion::Slerp(bone.rotation(), rotation, w));
}

void MultiRotationConstraint::Reflect(TypeBuilder<MultiRotationConstraint>& t) {
    t.Base<RigConstraint>()
        .Required("constrainedObject", &MultiRotationConstraint::constrainedObject)
        .Field("sourceObjects", &MultiRotationConstraint::sourceObjects)
        .Field("maintainOffset", &MultiRotationConstraint::maintainOffset)
        .Field("offset", &MultiRotationConstraint::offset);
}

}  // namespace platform
