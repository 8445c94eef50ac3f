#pragma once

#include <memory>

#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace platform {

// Holds the mesh that the object's renderer draws. The mesh is shared: its owner and the filter keep it
// alive together.
class MeshFilter final : public Component {
public:
    Mesh* sharedMesh() const { return mesh_.get(); }
    const std::shared_ptr<Mesh>& sharedMeshPtr() const { return mesh_; }
    // Giving the same mesh again changes nothing.
    void setSharedMesh(const std::shared_ptr<Mesh>& mesh) {
        if (mesh != mesh_) mesh_ = mesh;
    }

private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace platform
