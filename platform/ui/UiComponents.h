#pragma once

namespace platform {

class TypeRegistry;

// Registers this module's component types under their scene-file names.
class UiComponents {
public:
    static void Register(TypeRegistry& registry);
};

}  // namespace platform
