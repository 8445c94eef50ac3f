/*
 * Enters the input, bike physics, speedometer and vehicle selection components into the registry
 * the caller passes, each under a name that starts with the same prefix.
 */
#include "kit/TollanComponents.h"

#include "kit/bike_physics/AutoLeveling.h"
#include "kit/bike_physics/GroundAngle.h"
#include "kit/bike_physics/NitrousManager.h"
#include "kit/bike_physics/RB_Controller.h"
#include "kit/inputs/Input_Manager.h"
#include "kit/inputs/KeyboardInput.h"
#include "kit/speedo/NitrousUI.h"
#include "kit/speedo/PedalManager.h"
#include "kit/speedo/Speedometer.h"
#include "kit/vehicle_selection/VehicleSwitchKeys.h"
#include "platform/reflect/TypeRegistry.h"

namespace Tollan {

// The names are plain literals, not derived from the namespace or class: renaming a type in code
// leaves its registered name unchanged, while editing a string changes it. A new component needs
// its own line here and its header included above.
void TollanComponents::Register(platform::TypeRegistry& registry) {
    registry.Register<Input_Manager>("Tollan.Input_Manager");
    registry.Register<KeyboardInput>("Tollan.KeyboardInput");
    registry.Register<RB_Controller>("Tollan.RB_Controller");
    registry.Register<NitrousManager>("Tollan.NitrousManager");
    registry.Register<AutoLeveling>("Tollan.AutoLeveling");
    registry.Register<GroundAngle>("Tollan.GroundAngle");
    registry.Register<Speedometer>("Tollan.Speedometer");
    registry.Register<NitrousUI>("Tollan.NitrousUI");
    registry.Register<PedalManager>("Tollan.PedalManager");
    registry.Register<VehicleSwitchKeys>("Tollan.VehicleSwitchKeys");
}

}  // namespace Tollan
