#pragma once

namespace platform {
class TypeRegistry;
}

// Registers every component type a scene of this executable may name: the engine modules', the
// bike kit's, the game's and the demo's. Registering again changes nothing.
namespace AppComponents {
void Register(platform::TypeRegistry& registry);
}  // namespace AppComponents
