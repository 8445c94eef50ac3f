#pragma once

namespace platform {

class TypeRegistry;

// Registers this module's component types under their scene-file names.
namespace RenderComponents {
void Register(TypeRegistry& registry);
}  // namespace RenderComponents

}  // namespace platform
