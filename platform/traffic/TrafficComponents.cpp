#include "platform/traffic/TrafficComponents.h"

#include "platform/reflect/TypeRegistry.h"
#include "platform/traffic/TrafficCar.h"
#include "platform/traffic/TrafficSystem.h"

namespace platform {

void TrafficComponents::Register(TypeRegistry& registry) {
    registry.Register<TrafficSystem>("TrafficSystem");
    registry.Register<TrafficCar>("TrafficCar");
}

}  // namespace platform
