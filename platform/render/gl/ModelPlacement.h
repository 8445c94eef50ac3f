#pragma once

#include "platform/core/Matrix4x4.h"

namespace platform {
class Transform;
}

namespace platform::gl {

// Where a transform puts its object's mesh: the model matrix, and the normal matrix (column by column)
// that carries its normals.
void ModelPlacement(const Transform& transform, Matrix4x4& model, float normalMatrix[9]);

}  // namespace platform::gl
