#include "platform/physics/MeshCollider.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/physics/detail/ColliderShape.h"
#include "platform/render/Mesh.h"

namespace platform {

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    ++revision_;
}

void MeshCollider::SetMesh(std::span<const Vector3> vertices, std::span<const int> indices) {
    vertices_.assign(vertices.begin(), vertices.end());
    indices_.assign(indices.begin(), indices.end());
    ++revision_;
}

void MeshCollider::SetMesh(const Mesh& mesh) { SetMesh(std::span(mesh.vertices()), std::span(mesh.triangles())); }

void MeshCollider::ClearMesh() {
    vertices_.clear();
    indices_.clear();
    ++revision_;
}

std::unique_ptr<detail::ColliderShape> MeshCollider::CreateShape(Vector3 scale) const {
    return detail::ColliderShape::Mesh(vertices_, indices_, scale);
}

void MeshCollider::WriteShapeKey(ColliderShapeKey& key) const {
    key.data = this;
    key.revision = revision_;
}

// The triangles come from code (a generated or loaded mesh), not from the scene file.
void MeshCollider::Reflect(TypeBuilder<MeshCollider>& t) {
    t.Base<Collider>().Property("triangleCount", &MeshCollider::triangleCount);
}

}  // namespace platform
