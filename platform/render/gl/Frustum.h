#pragma once

#include "platform/core/Matrix4x4.h"
#include "platform/core/Vector3.h"
#include "platform/core/Vector4.h"

namespace platform::gl {

// The six planes of a view-projection's clip volume, for skipping boxes that are wholly outside.
struct Frustum {
    Vector4 planes[6];

    static Frustum FromMatrix(const Matrix4x4& viewProjection);
    bool Intersects(Vector3 boundsMin, Vector3 boundsMax) const;
};

// The world box around a local box carried by a transform matrix.
void TransformBounds(const Matrix4x4& m, Vector3 localMin, Vector3 localMax, Vector3& worldMin, Vector3& worldMax);

}  // namespace platform::gl
