#pragma once

namespace platform {
class TypeRegistry;
}

namespace Kestrel {

// Registers the kit's component types under their scene-file names ("Kestrel.KestrelBikeController").
class KestrelComponents {
public:
    static void Register(platform::TypeRegistry& registry);
};

}  // namespace Kestrel
