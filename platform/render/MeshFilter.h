#pragma once

#include <memory>

#include "platform/mesh/MeshSource.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace platform {

template <typename T> class TypeBuilder;

// Holds the mesh that the object's renderer draws. The mesh is shared: its owner and the filter keep it
// alive together.
class MeshFilter final : public Component {
public:
    // The mesh made at Awake when code has given none: a generated shape or a model file's mesh, shared
    // with every filter of the same source (see MeshCache). Files write this, never a mesh given by code.
    MeshSource mesh;

    static void Reflect(TypeBuilder<MeshFilter>& t);

    Mesh* sharedMesh() const { return mesh_.get(); }
    const std::shared_ptr<Mesh>& sharedMeshPtr() const { return mesh_; }
    // Giving the same mesh again changes nothing.
    void setSharedMesh(const std::shared_ptr<Mesh>& m) {
        if (m != mesh_) mesh_ = m;
    }
    // Makes the mesh the source names unless the filter has one already; its mesh either way. For a
    // collider that needs the mesh before this filter's Awake.
    const std::shared_ptr<Mesh>& ApplySource();

    void Awake() override;

private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace platform
