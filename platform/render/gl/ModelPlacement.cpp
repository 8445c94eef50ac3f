#include "platform/render/gl/ModelPlacement.h"

#include <cmath>

#include "platform/scene/Transform.h"

namespace platform::gl {

void ModelPlacement(const Transform& t, Matrix4x4& model, float normalMatrix[9]) {
    const Quaternion rotation = t.rotation();
    const Vector3 scale = t.lossyScale();
    model = Matrix4x4::TRS(t.position(), rotation, scale);
    // The inverse transpose of the turn and scale, which for a rotation times a scale is the rotation
    // times the inverse scale.
    const Matrix4x4 r = Matrix4x4::Rotate(rotation);
    const auto inv = [](float s) { return std::fabs(s) > 1e-8f ? 1.0f / s : 0.0f; };
    const float is[3] = {inv(scale.x), inv(scale.y), inv(scale.z)};
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row) normalMatrix[c * 3 + row] = r.at(row, c) * is[c];
}

}  // namespace platform::gl
