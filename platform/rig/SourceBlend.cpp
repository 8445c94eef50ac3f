/*
 * Blends source placements in one pass over sources, nodes and offsets, which are matched by
 * index. Share filters both blends, so a skipped source's node is never read. The output is
 * written only on success.
 */
#include "platform/rig/SourceBlend.h"

#include <cmath>

#include "platform/rig/RigPose.h"

namespace platform {

float SourceBlend::Share(const WeightedTransform& source) {
    if (!source.transform || !std::isfinite(source.weight) || source.weight <= 0.0f) return 0.0f;
    return source.weight;
}

bool SourceBlend::Position(RigPose& pose, std::span<const WeightedTransform> sources, std::span<const int> nodes,
                           std::span<const Vector3> offsets, Vector3& out) {
    Vector3 sum{};
    float total = 0.0f;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const float w = Share(sources[i]);
        if (w == 0.0f) continue;
        const int node = nodes[i];
        const Vector3 p = i < offsets.size() ? pose.TransformPoint(node, offsets[i]) : pose.position(node);
        sum += p * w;
        total += w;
    }
    // Weights need not add up to 1: x = 0 at weight 1 and x = 4 at weight 3 give 12 / 4 = 3.
    if (total <= 0.0f) return false;
    out = sum / total;
    return true;
}

bool SourceBlend::Rotation(RigPose& pose, std::span<const WeightedTransform> sources, std::span<const int> nodes,
                           std::span<const Quaternion> offsets, Quaternion& out) {
    Quaternion sum{0, 0, 0, 0};
    Quaternion first{};
    bool any = false;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const float w = Share(sources[i]);
        if (w == 0.0f) continue;
        Quaternion q = pose.rotation(nodes[i]);
        if (i < offsets.size()) q = q * offsets[i];
        if (!any) first = q;
        any = true;
        // Flipping the sign keeps every term on the first one's side, so opposite signs of one
        // rotation add up instead of cancelling.
        const float s = Quaternion::Dot(first, q) < 0.0f ? -w : w;
        sum = {sum.x + q.x * s, sum.y + q.y * s, sum.z + q.z * s, sum.w + q.w * s};
    }
    if (!any) return false;
    // Normalizing removes the total weight's scale, so no division is needed.
    out = Quaternion::Normalize(sum);
    return true;
}

}  // namespace platform
