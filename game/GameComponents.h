#pragma once

namespace platform {
class TypeRegistry;
}

// Registers the game's own component types under their scene-file names.
namespace GameComponents {
void Register(platform::TypeRegistry& registry);
}  // namespace GameComponents
