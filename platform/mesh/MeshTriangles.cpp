/*
 * Turns a mesh source into triangles: a model's arrays are copied, and anything else goes to the
 * single installed maker.
 */
#include "platform/mesh/MeshTriangles.h"

#include "platform/mesh/MeshSource.h"

namespace platform {

namespace {
MeshTriangles::Maker gMaker = nullptr;
}  // namespace

void MeshTriangles::InstallMaker(Maker maker) { gMaker = maker; }

bool MeshTriangles::Get(const MeshSource& source, const GameObject& object, std::vector<Vector3>& vertices,
                        std::vector<int>& indices, std::string& error) {
    if (source.model) {
        vertices = source.model->vertices;
        indices = source.model->indices;
        return true;
    }
    if (gMaker) {
        gMaker(source, object, vertices, indices);
        return true;
    }
    // Without a maker an empty source still succeeds, with no triangles; clearing first keeps the
    // caller's old ones from passing as the result.
    vertices.clear();
    indices.clear();
    if (source.empty()) return true;
    error = "no mesh maker is registered to generate the shape";
    return false;
}

}  // namespace platform
