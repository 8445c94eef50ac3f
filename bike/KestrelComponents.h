#pragma once

namespace platform {
class TypeRegistry;
}

namespace Kestrel {

// Registers the kit's component types under their scene-file names ("Kestrel.KestrelBikeController").
namespace KestrelComponents {
void Register(platform::TypeRegistry& registry);
}  // namespace KestrelComponents

}  // namespace Kestrel
