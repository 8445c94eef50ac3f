/*
 * Makes one bone follow several sources in position and rotation. OnRestCaptured stores the bone's
 * placement relative to each source, and Solve hands those offsets to SourceBlend, which applies
 * them to the sources' current poses before averaging.
 */
#include "platform/rig/MultiParentConstraint.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/rig/SourceBlend.h"
#include "platform/scene/Transform.h"

namespace platform {

void MultiParentConstraint::OnRestCaptured() {
    positionOffsets_.clear();
    rotationOffsets_.clear();
    if (!maintainOffset || !constrainedObject) return;
    const Vector3 p = constrainedObject->position();
    const Quaternion q = constrainedObject->rotation();
    // Offsets are matched to sources by index, so a source without a transform still gets a
    // placeholder; skipping it would shift the offsets of the sources after it.
    for (const WeightedTransform& s : sourceObjects) {
        positionOffsets_.push_back(s.transform ? s.transform->InverseTransformPoint(p) : Vector3::zero());
        rotationOffsets_.push_back(s.transform ? Quaternion::Inverse(s.transform->rotation()) * q
                                               : Quaternion::identity());
    }
}

void MultiParentConstraint::Solve() {
    const float w = EffectiveWeight();
    if (!constrainedObject || w <= 0.0f) return;
    Vector3 position;
    Quaternion rotation;
    if (!SourceBlend::Position(sourceObjects, positionOffsets_, position)) return;
    // The result needs no check: Position succeeded, so at least one source has a share, and that
    // is all Rotation requires.
    SourceBlend::Rotation(sourceObjects, rotationOffsets_, rotation);
    Transform& bone = *constrainedObject;
    bone.SetPositionAndRotation(Vector3::LerpUnclamped(bone.position(), position, w),
                                Quaternion::Slerp(bone.rotation(), rotation, w));
}

void MultiParentConstraint::Reflect(TypeBuilder<MultiParentConstraint>& t) {
    t.Base<RigConstraint>()
        .Required("constrainedObject", &MultiParentConstraint::constrainedObject)
        .Field("sourceObjects", &MultiParentConstraint::sourceObjects)
        .Field("maintainOffset", &MultiParentConstraint::maintainOffset);
}

}  // namespace platform
