/*
 * Passes one registry through ten module registration functions, the engine's seven first, then
 * Kestrel, the game and Tollan. It keeps no state of its own.
 */
#include "app/AppComponents.h"

#include "bike/KestrelComponents.h"
#include "game/GameComponents.h"
#include "kit/TollanComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/RenderComponents.h"
#include "platform/rig/RigComponents.h"
#include "platform/traffic/TrafficComponents.h"
#include "platform/ui/UiComponents.h"
#include "platform/vcam/VcamComponents.h"

void AppComponents::Register(platform::TypeRegistry& registry) {
    platform::PhysicsComponents::Register(registry);
    platform::RenderComponents::Register(registry);
    platform::AudioComponents::Register(registry);
    platform::UiComponents::Register(registry);
    platform::RigComponents::Register(registry);
    platform::VcamComponents::Register(registry);
    platform::TrafficComponents::Register(registry);
    // A scene can name a type only if its module's call stands in this list, so a new module needs
    // its own line here.
    Kestrel::KestrelComponents::Register(registry);
    GameComponents::Register(registry);
    Tollan::TollanComponents::Register(registry);
}
