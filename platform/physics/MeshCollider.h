#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/mesh/MeshSource.h"
#include "platform/physics/Collider.h"

namespace platform {

template <typename T> class TypeBuilder;

// A static triangle mesh (ground, buildings, ramps, tracks). Triangles are index triples into the
// vertices, in the object's local space; both faces collide. A mesh collider never joins a moving body.
class MeshCollider final : public Collider {
public:
    static void Reflect(TypeBuilder<MeshCollider>& t);

    // Where the triangles come from when the collider is first enabled without triangles given by code:
    // a generated shape or a model file's mesh, or when empty the mesh of the object's MeshFilter.
    MeshSource mesh;

    // Takes a copy of the triangles the source names now, in place of any before; false, with an error
    // line and no triangles, when they cannot be made.
    bool ApplySource();
    // Copies the triangles; later edits of their owner need another call.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> indices);
    void SetMesh(std::span<const Vector3> vertices, std::span<const int> indices);
    void ClearMesh();
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    int triangleCount() const { return int(indices_.size() / 3); }

    void OnEnable() override;

protected:
    std::unique_ptr<detail::ColliderShape> CreateShape(Vector3 scale) const override;
    void WriteShapeKey(ColliderShapeKey& key) const override;
    bool canJoinBody() const override { return false; }

private:
    std::vector<Vector3> vertices_;
    std::vector<int> indices_;
    std::uint64_t revision_ = 0;
    bool sourced_ = false;  // the source was applied, or code gave triangles
};

}  // namespace platform
