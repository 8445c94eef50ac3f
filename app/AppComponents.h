#pragma once

namespace platform {
class TypeRegistry;
}

// Registers the component types this executable can put in a scene, once, before any scene loads.
class AppComponents {
public:
    static void Register(platform::TypeRegistry& registry);
};
