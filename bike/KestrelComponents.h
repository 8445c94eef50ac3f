#pragma once

namespace platform {
class TypeRegistry;
}

namespace Kestrel {

// Registers the kit's component types under their scene-file names ("Kestrel.KestrelBikeController"),
// and the rig types its riders are made of.
namespace KestrelComponents {
void Register(platform::TypeRegistry& registry);
}  // namespace KestrelComponents

}  // namespace Kestrel
