#pragma once

#include <span>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/rig/WeightedTransform.h"

namespace platform {

class RigPose;

// Weighted averages over the sources of a constraint, read from the rig pass's pose (nodes holds each
// source's node, one per source). Each returns false when no source takes part (all empty or weighted
// 0), and the constraint then leaves its bone alone.
namespace SourceBlend {

// Share of a source in the blend: its weight when it has a transform and a finite weight above 0.
float Share(const WeightedTransform& source);

// The weighted mean of the source positions; offsets (one per source, or empty) are added in each
// source's local frame first.
bool Position(RigPose& pose, std::span<const WeightedTransform> sources, std::span<const int> nodes,
              std::span<const Vector3> offsets, Vector3& out);

// The weighted mean of the source rotations, each turned by its offset (one per source, or empty) on
// the right. Rotations are taken on the side of the first, so that q and -q blend as one rotation.
bool Rotation(RigPose& pose, std::span<const WeightedTransform> sources, std::span<const int> nodes,
              std::span<const Quaternion> offsets, Quaternion& out);

}  // namespace SourceBlend

}  // namespace platform
