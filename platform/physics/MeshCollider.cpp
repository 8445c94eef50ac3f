/*
 * Keeps the collider's own copy of its triangles, given by code through SetMesh or taken from the
 * mesh source through ApplySource. OnEnable applies the source only when neither has happened yet.
 * Each change raises revision_, which WriteShapeKey puts into the key so that a comparison of keys
 * shows the edit.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/core/Log.h"
#include "platform/mesh/MeshTriangles.h"
#include "platform/physics/detail/ColliderShape.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/GameObject.h"

namespace platform {

bool MeshCollider::ApplySource() {
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    std::string error;
    const bool ok = MeshTriangles::Get(mesh, gameObject(), vertices, indices, error);
    if (!ok) Log::ErrorF("MeshCollider on \"%s\": %s", gameObject().name().c_str(), error.c_str());
    // Also runs after a failure: the empty arrays replace the old triangles, and sourced_ becomes
    // true, so enabling again does not retry.
    SetMesh(std::move(vertices), std::move(indices));
    return ok;
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    sourced_ = true;
    ++revision_;
}

void MeshCollider::SetMesh(std::span<const Vector3> vertices, std::span<const int> indices) {
    SetMesh(std::vector<Vector3>(vertices.begin(), vertices.end()), std::vector<int>(indices.begin(), indices.end()));
}

// Leaves sourced_ alone, so a mesh cleared after SetMesh stays empty at the next enable.
void MeshCollider::ClearMesh() {
    vertices_.clear();
    indices_.clear();
    ++revision_;
}

// Before the world takes the collider in, so its first shape already has the triangles.
void MeshCollider::OnEnable() {
    if (!sourced_) ApplySource();
    Collider::OnEnable();
}

std::unique_ptr<detail::ColliderShape> MeshCollider::CreateShape(Vector3 scale) const {
    return detail::ColliderShape::Mesh(vertices_, indices_, scale);
}

void MeshCollider::WriteShapeKey(ColliderShapeKey& key) const {
    // Comparing the address and a counter avoids comparing the triangles themselves.
    key.data = this;
    key.revision = revision_;
}

// Triangles given by code are not written; the source is.
void MeshCollider::Reflect(TypeBuilder<MeshCollider>& t) {
    t.Base<Collider>().Field("mesh", &MeshCollider::mesh).Property("triangleCount", &MeshCollider::triangleCount);
}

}  // namespace platform
