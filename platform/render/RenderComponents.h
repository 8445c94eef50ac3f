#pragma once

namespace platform {

class TypeRegistry;

// Registers this module's component types under their scene-file names, and gives mesh colliders the
// generated shapes and drawn meshes they take their triangles from.
namespace RenderComponents {
void Register(TypeRegistry& registry);
}  // namespace RenderComponents

}  // namespace platform
