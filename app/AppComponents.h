#pragma once

namespace platform {
class TypeRegistry;
}

// Registers every component type a scene of this executable may name: the engine modules', the
// two bike kits', the game's and the demo's. Registering again changes nothing.
namespace AppComponents {
void Register(platform::TypeRegistry& registry);
}  // namespace AppComponents
