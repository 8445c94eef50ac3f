#pragma once

#include "platform/scene/Behaviour.h"

namespace platform {
class GameObject;
class Transform;
template <typename T> class TypeBuilder;
}  // namespace platform

namespace Tollan {

class KeyBoardShortCuts;
class NitrousUI;
class Speedometer;
class ThirdPersonCamera;

// The kit test scene's selection menu: each button points the camera, the speedometer, the keyboard
// shortcuts and the nitrous display at one of the four vehicles, switches the other three off and
// hides the menu. It never switches a vehicle on.
class VehicleSelect : public platform::Behaviour {
public:
    enum Vehicle { Motocross = 0, Moped = 1, Chopper = 2, Bicycle = 3, kVehicles = 4 };

    platform::GameObject* motocross = nullptr;
    platform::GameObject* moped = nullptr;
    platform::GameObject* chopper = nullptr;
    platform::GameObject* bicycle = nullptr;
    // Where the camera orbits on each rider ("Chest or Hip is Ideal"); empty: the vehicle's origin.
    platform::Transform* motocrossRiderCamFollowPos = nullptr;
    platform::Transform* mopedRiderCamFollowPos = nullptr;
    platform::Transform* chopperRiderCamFollowPos = nullptr;
    platform::Transform* bicycleRiderCamFollowPos = nullptr;
    ThirdPersonCamera* cameraScript = nullptr;
    KeyBoardShortCuts* shortCutScript = nullptr;
    platform::GameObject* canvas = nullptr;
    Speedometer* speedo = nullptr;
    NitrousUI* nitrousUI = nullptr;

    void SelectMotocross();
    void SelectMoped();
    void SelectChopper();
    void SelectBicycle();
    // The operation of that vehicle; out of range does nothing.
    void Select(int vehicle);

    static void Reflect(platform::TypeBuilder<VehicleSelect>& t);

private:
    platform::GameObject* VehicleAt(int vehicle) const;
    platform::Transform* FollowPointOf(int vehicle) const;
    void PointAt(int vehicle);
};

}  // namespace Tollan
