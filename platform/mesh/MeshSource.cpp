/*
 * Makes mesh sources from a shape or a loaded model, leaving every measure not set here at the
 * struct's default.
 */
#include "platform/mesh/MeshSource.h"

namespace platform {

MeshSource MeshSource::Primitive(MeshPrimitive shape) {
    MeshSource s;
    s.primitive = shape;
    // A plane is flat, so its y size is 0.
    if (shape == MeshPrimitive::Plane) s.size = Vector3(10, 0, 10);
    if (shape == MeshPrimitive::Capsule) s.height = 2.0f;
    return s;
}

MeshSource MeshSource::Model(std::shared_ptr<const ModelMesh> mesh) {
    MeshSource s;
    s.model = std::move(mesh);
    return s;
}

}  // namespace platform
