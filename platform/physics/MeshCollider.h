#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/physics/Collider.h"

namespace platform {

template <typename T> class TypeBuilder;

// A static triangle mesh (ground, buildings, generated surfaces). Triangles are index triples into the
// vertices, in the object's local space; both faces collide. A mesh collider never joins a moving body.
class Mesh;

class MeshCollider final : public Collider {
public:
    static void Reflect(TypeBuilder<MeshCollider>& t);

    // Copies the mesh's vertices and triangles; later edits of the mesh need another call.
    void SetMesh(const Mesh& mesh);
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> indices);
    void SetMesh(std::span<const Vector3> vertices, std::span<const int> indices);
    void ClearMesh();
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    int triangleCount() const { return int(indices_.size() / 3); }

protected:
    std::unique_ptr<detail::ColliderShape> CreateShape(Vector3 scale) const override;
    void WriteShapeKey(ColliderShapeKey& key) const override;
    bool canJoinBody() const override { return false; }

private:
    std::vector<Vector3> vertices_;
    std::vector<int> indices_;
    std::uint64_t revision_ = 0;
};

}  // namespace platform
