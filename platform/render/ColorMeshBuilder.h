#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Bounds.h"
#include "platform/core/Color32.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/render/Mesh.h"

namespace platform {

// One mesh of many coloured parts, merged at build time so that a whole street or a car draws with one
// material (its vertexColors on). Parts are generated shapes placed by a pose, or flat faces.
class ColorMeshBuilder {
public:
    void Reserve(std::size_t vertices, std::size_t indices);
    // A copy of the shape's triangles placed by position, rotation and a positive scale, in one colour.
    void Append(const Mesh& shape, Vector3 position, Quaternion rotation, Vector3 scale, Color32 color);
    // An axis-aligned box of size about its centre (the bottom face left out when open).
    void Box(Vector3 center, Vector3 size, Color32 color, bool openBottom = false);
    // The four sides of such a box only (a band round a building, a pole seen from the street).
    void Sides(Vector3 center, Vector3 size, Color32 color);
    // A flat face; a, b, c, d in order round its edge, clockwise seen from the front.
    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color32 color);
    // A face seen from above (a slope, a floor), whichever way round its corners come.
    void UpQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color32 color);
    // An upward-facing rectangle between two corners on the XZ plane at height y.
    void FloorRect(float x0, float z0, float x1, float z1, float y, Color32 color);

    int vertexCount() const { return int(positions_.size()); }
    bool empty() const { return indices_.empty(); }
    const std::vector<Vector3>& positions() const { return positions_; }
    const std::vector<int>& indices() const { return indices_; }
    Bounds bounds() const;

    std::shared_ptr<Mesh> Finish(std::string name) const;

private:
    std::vector<Vector3> positions_;
    std::vector<Vector3> normals_;
    std::vector<Color32> colors_;
    std::vector<int> indices_;
};

}  // namespace platform
