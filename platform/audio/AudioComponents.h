#pragma once

namespace platform {

class TypeRegistry;

// Registers this module's component types under their scene-file names.
namespace AudioComponents {
void Register(TypeRegistry& registry);
}  // namespace AudioComponents

}  // namespace platform
