#pragma once

#include <string>
#include <vector>

#include "platform/core/Vector3.h"

namespace platform {

class GameObject;
struct MeshSource;

// The triangles a collider takes from a mesh source, for the layers below the one that makes meshes. A
// model file's mesh is at hand here; generated shapes, and the mesh an object draws when the source is
// empty, come from the maker that the mesh module installs when it registers its components.
namespace MeshTriangles {

// The triangles of a generated shape, or for an empty source those of the mesh the object draws (none
// when it draws nothing).
using Maker = void (*)(const MeshSource& source, const GameObject& object, std::vector<Vector3>& vertices,
                       std::vector<int>& indices);

void InstallMaker(Maker maker);

// Indices three per triangle into vertices, in the object's local space; false with a reason when no
// maker is installed for a shape.
bool Get(const MeshSource& source, const GameObject& object, std::vector<Vector3>& vertices, std::vector<int>& indices,
         std::string& error);

}  // namespace MeshTriangles

}  // namespace platform
