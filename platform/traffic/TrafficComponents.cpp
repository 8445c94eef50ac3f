/*
 * Ties each traffic component class to a string name in the registry the caller passes in, keeping
 * no state.
 */
#include "platform/traffic/TrafficComponents.h"

#include "platform/reflect/TypeRegistry.h"
#include "platform/traffic/TrafficCar.h"
#include "platform/traffic/TrafficComponent.h"

namespace platform {

void TrafficComponents::Register(TypeRegistry& registry) {
    registry.Register<TrafficComponent>("TrafficComponent");
    registry.Register<TrafficCar>("TrafficCar");
}

}  // namespace platform
