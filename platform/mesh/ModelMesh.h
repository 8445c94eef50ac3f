#pragma once

#include <string>
#include <vector>

#include "platform/core/Color32.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace platform {

// One mesh of a model file, already in the engine's frame: left-handed, Y up, +Z forward (the file's X
// is negated), front faces wound as every mesh of the engine is (Cross(b - a, c - a) points out of the
// surface, so a face is clockwise seen from the front), texture v running upward. Every vertex array is
// empty or as long as vertices; indices are three per triangle, each below vertices.size(). Shared and
// never changed once read.
struct ModelMesh {
    std::string file;  // asset path of the model file ("models/track.glb")
    std::string name;  // the mesh's name in that file
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<Color32> colors;
    std::vector<int> indices;

    // As scene files write it after the "@": "models/track.glb#Ground" (the file alone for an unnamed mesh).
    std::string reference() const { return name.empty() ? file : file + "#" + name; }
};

}  // namespace platform
