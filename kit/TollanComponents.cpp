/*
 * Fills a type registry with the kit's components, pairing each C++ class with a string key. It is
 * one straight run of calls on the registry the caller passes in, with no branches, no results
 * checked and no state kept here. The template argument chooses the class and the literal chooses
 * the key, so the two are tied together only by these lines.
 */
#include "kit/TollanComponents.h"

#include "kit/bike_physics/AutoLeveling.h"
#include "kit/bike_physics/CrashController.h"
#include "kit/bike_physics/GroundAngle.h"
#include "kit/bike_physics/NitrousManager.h"
#include "kit/bike_physics/RB_Controller.h"
#include "kit/camera/RiderOffCamera.h"
#include "kit/camera/ThirdPersonCamera.h"
#include "kit/drifts/SkidManager.h"
#include "kit/inputs/Input_Manager.h"
#include "kit/inputs/KeyBoardShortCuts.h"
#include "kit/inputs/KeyboardInput.h"
#include "kit/rider/IK.h"
#include "kit/rider/PlayerLeaning.h"
#include "kit/rider/RagdollManager.h"
#include "kit/rider/TriggerToCollider.h"
#include "kit/speedo/NitrousUI.h"
#include "kit/speedo/PedalManager.h"
#include "kit/speedo/Speedometer.h"
#include "kit/vehicle_selection/SceneExit.h"
#include "kit/vehicle_selection/VehicleSelect.h"
#include "kit/vehicle_selection/VehicleSwitchKeys.h"
#include "platform/reflect/TypeRegistry.h"

namespace Tollan {

// Keys are written out by hand, not derived from the class. Renaming a class therefore leaves its
// key unchanged, while editing a literal cuts off scene files that still use the old name.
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
    registry.Register<CrashController>("Tollan.CrashController");
    registry.Register<TriggerToCollider>("Tollan.TriggerToCollider");
    registry.Register<RagdollManager>("Tollan.RagdollManager");
    // The key copies the class's own capitals, with a large B and C, unlike KeyboardInput above.
    registry.Register<KeyBoardShortCuts>("Tollan.KeyBoardShortCuts");
    registry.Register<IK>("Tollan.IK");
    registry.Register<PlayerLeaning>("Tollan.PlayerLeaning");
    registry.Register<SkidManager>("Tollan.SkidManager");
    registry.Register<ThirdPersonCamera>("Tollan.ThirdPersonCamera");
    registry.Register<RiderOffCamera>("Tollan.RiderOffCamera");
    registry.Register<VehicleSelect>("Tollan.VehicleSelect");
    registry.Register<SceneExit>("Tollan.SceneExit");
}

}  // namespace Tollan
