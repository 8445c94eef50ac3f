#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>

#include <tiny_gltf.h>

#include "platform/data/ModelLimits.h"
#include "platform/mesh/ModelMesh.h"

namespace platform {

class GltfAccessor;

// Turns the meshes of a parsed glTF model into ModelMeshes in the engine's frame. A mesh's primitives
// (all of mode triangles) become one mesh; a channel some primitive has and another lacks is filled
// for the other (uvs 0, colours white, normals from its faces). Node placements are not applied: a mesh
// comes in its own coordinates, and the scene object that shows it gives its place.
class GltfMeshReader {
public:
    GltfMeshReader(const tinygltf::Model& model, std::string file, const ModelLimits& limits);

    // Throws LoadError (this file, the pointer of the fault) when the mesh is refused.
    std::shared_ptr<const ModelMesh> Read(std::size_t mesh) const;

private:
    struct Channels {
        bool uvs = false;
        bool colors = false;
    };

    std::size_t AccessorCount(int accessor) const;
    void Reserve(ModelMesh& out, const tinygltf::Mesh& mesh, Channels channels) const;
    void ReadPrimitive(ModelMesh& out, const tinygltf::Primitive& primitive, const std::string& at,
                       Channels channels) const;
    std::size_t ReadVertices(ModelMesh& out, const tinygltf::Primitive& primitive, const std::string& at) const;
    void ReadNormals(ModelMesh& out, const tinygltf::Primitive& primitive, const std::string& at,
                     std::size_t first) const;
    void ReadUVs(ModelMesh& out, const tinygltf::Primitive& primitive, const std::string& at, std::size_t first) const;
    void ReadColors(ModelMesh& out, const tinygltf::Primitive& primitive, const std::string& at,
                    std::size_t first) const;
    void ReadIndices(ModelMesh& out, const tinygltf::Primitive& primitive, const std::string& at,
                     std::size_t first) const;
    // The accessor of an attribute, or -1 when the primitive has none of that name.
    static int Attribute(const tinygltf::Primitive& primitive, const char* name);
    void CheckCount(const GltfAccessor& accessor, std::size_t vertices, const std::string& at) const;
    void CheckFinite(std::initializer_list<float> values, const std::string& at) const;
    [[noreturn]] void Refuse(const std::string& pointer, const std::string& message) const;

    const tinygltf::Model& model_;
    std::string file_;
    ModelLimits limits_;
};

}  // namespace platform
