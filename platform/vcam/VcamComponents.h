#pragma once

namespace platform {

class TypeRegistry;

// Registers this module's component types under their scene-file names.
namespace VcamComponents {
void Register(TypeRegistry& registry);
}  // namespace VcamComponents

}  // namespace platform
