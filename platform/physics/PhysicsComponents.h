#pragma once

namespace platform {

class TypeRegistry;

// Registers this module's component types under their scene-file names.
namespace PhysicsComponents {
void Register(TypeRegistry& registry);
}  // namespace PhysicsComponents

}  // namespace platform
