/*
 * Makes a bone follow several sources in both position and rotation. OnRestCaptured records the
 * bone's placement relative to each source, and Solve passes those offsets to the blend, then
 * moves the bone from its current pose toward the result by the weight. With maintainOffset off,
 * the offset lists are empty.
 */
#include "platform/rig/MultiParentConstraint.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/rig/SourceBlend.h"

namespace platform {

void MultiParentConstraint::OnRestCaptured(RigPose& pose) {
    positionOffsets_.clear();
    rotationOffsets_.clear();
    if (!maintainOffset || !constrainedObject) return;
    const Vector3 p = pose.position(Node(0));
    const Quaternion q = pose.rotation(Node(0));
    const std::span<const int> nodes = InputNodes();
    for (std::size_t i = 0; i < sourceObjects.size(); ++i) {
        const bool has = sourceObjects[i].transform != nullptr;
        // A source without a transform still gets an entry, so offsets and sources share their
        // indices.
        positionOffsets_.push_back(has ? pose.InverseTransformPoint(nodes[i], p) : Vector3::zero());
        // With the source at 30 degrees and the bone at 50 about the same axis, the stored offset
        // is 20.
        rotationOffsets_.push_back(has ? Quaternion::Inverse(pose.rotation(nodes[i])) * q : Quaternion::identity());
    }
}

void MultiParentConstraint::Solve(RigPose& pose) {
    const float w = EffectiveWeight();
    if (!constrainedObject || w <= 0.0f) return;
    Vector3 position;
    Quaternion rotation;
    if (!SourceBlend::Position(pose, sourceObjects, InputNodes(), positionOffsets_, position)) return;
    SourceBlend::Rotation(pose, sourceObjects, InputNodes(), rotationOffsets_, rotation);
    const int bone = Node(0);
    pose.SetPositionAndRotation(bone, Vector3::LerpUnclamped(pose.position(bone), position, w),
                                Quaternion::Slerp(pose.rotation(bone), rotation, w));
}

void MultiParentConstraint::Reflect(TypeBuilder<MultiParentConstraint>& t) {
    t.Base<RigConstraint>()
        .Required("constrainedObject", &MultiParentConstraint::constrainedObject)
        .Field("sourceObjects", &MultiParentConstraint::sourceObjects)
        .Field("maintainOffset", &MultiParentConstraint::maintainOffset);
}

}  // namespace platform
