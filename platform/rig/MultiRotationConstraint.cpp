/*
 * Blends the sources' rotations, adds a fixed turn and rotates the bone toward the result by the
 * weight. The per-source offsets come from OnRestCaptured and stay empty unless maintainOffset was
 * set at that time.
 */
#include "platform/rig/MultiRotationConstraint.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/rig/SourceBlend.h"

namespace platform {

void MultiRotationConstraint::OnRestCaptured(RigPose& pose) {
    rotationOffsets_.clear();
    if (!maintainOffset || !constrainedObject) return;
    const Quaternion q = pose.rotation(Node(0));
    const std::span<const int> nodes = InputNodes();
    // Sources without a transform get the identity, which keeps the offsets in step with the
    // source list.
    for (std::size_t i = 0; i < sourceObjects.size(); ++i)
        rotationOffsets_.push_back(sourceObjects[i].transform ? Quaternion::Inverse(pose.rotation(nodes[i])) * q
                                                              : Quaternion::identity());
}

void MultiRotationConstraint::Solve(RigPose& pose) {
    const float w = EffectiveWeight();
    if (!constrainedObject || w <= 0.0f) return;
    Quaternion rotation;
    if (!SourceBlend::Rotation(pose, sourceObjects, InputNodes(), rotationOffsets_, rotation)) return;
    // Added before the weighting, so the weight scales it too: a bone already matching its
    // sources, with a 90-degree offset, turns 45 at weight 0.5.
    if (offset != Vector3::zero()) rotation = rotation * Quaternion::Euler(offset);
    const int bone = Node(0);
    pose.setRotation(bone, Quaternion::Slerp(pose.rotation(bone), rotation, w));
}

void MultiRotationConstraint::Reflect(TypeBuilder<MultiRotationConstraint>& t) {
    t.Base<RigConstraint>()
        .Required("constrainedObject", &MultiRotationConstraint::constrainedObject)
        .Field("sourceObjects", &MultiRotationConstraint::sourceObjects)
        .Field("maintainOffset", &MultiRotationConstraint::maintainOffset)
        .Field("offset", &MultiRotationConstraint::offset);
}

}  // namespace platform
