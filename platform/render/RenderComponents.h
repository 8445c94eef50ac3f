#pragma once

namespace platform {

class TypeRegistry;

// Registers this module's component types under their scene-file names.
class RenderComponents {
public:
    static void Register(TypeRegistry& registry);
};

}  // namespace platform
