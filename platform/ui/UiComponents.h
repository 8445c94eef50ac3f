#pragma once

namespace platform {

class TypeRegistry;

// Registers this module's component types under their scene-file names.
namespace UiComponents {
void Register(TypeRegistry& registry);
}  // namespace UiComponents

}  // namespace platform
