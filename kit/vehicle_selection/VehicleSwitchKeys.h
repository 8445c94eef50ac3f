#pragma once

#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/scene/Behaviour.h"

namespace platform {
class GameObject;
class Transform;
template <typename T> class TypeBuilder;
}  // namespace platform

namespace Tollan {

class NitrousUI;
class Speedometer;
class VehicleSelect;

// The test track's keys: number key 1 picks the first vehicle, 2 the second and so on; F1 puts the
// vehicle on the first start point, F2 on the second. The chosen vehicle starts at rest from the
// current start point (without start points, from where it stood when the scene began); the others
// are switched off, and the gauges and the camera mount follow the chosen one. With a selection menu
// the menu's choice for that vehicle follows too. A startVehicle below 0 picks none at the start (the
// menu does); the start points then move whichever vehicle is riding.
class VehicleSwitchKeys : public platform::Behaviour {
public:
    std::vector<platform::GameObject*> vehicles;
    std::vector<platform::Transform*> startPoints;  // may be empty
    Speedometer* speedo = nullptr;
    NitrousUI* nitrousUI = nullptr;
    // May be empty: carried by the chosen vehicle at cameraOffset, looking at cameraTarget (both in the
    // vehicle's frame, metres).
    platform::Transform* cameraMount = nullptr;
    platform::Vector3 cameraOffset{0, 2.4f, -6.5f};
    platform::Vector3 cameraTarget{0, 1.0f, 2.0f};
    VehicleSelect* vehicleSelect = nullptr;  // may be empty
    int startVehicle = 0;
    int startPoint = 0;

    int currentVehicle() const { return current_; }
    // Out of range or an empty entry: one warning, nothing changes.
    void Select(int index);
    // Restarts the current vehicle there; out of range or an empty entry: one warning, nothing changes.
    void SelectStartPoint(int index);

    static void Reflect(platform::TypeBuilder<VehicleSwitchKeys>& t);

    void Start() override;
    void Update() override;

private:
    struct Pose {
        platform::Vector3 position;
        platform::Quaternion rotation;
    };
    Pose StartPose(int vehicle) const;
    void Place(platform::GameObject& vehicle, const Pose& at);
    void PointGaugesAt(platform::GameObject& vehicle);
    void MountCamera(platform::GameObject& vehicle);
    // The vehicle the start points move: the chosen one, or the first riding one.
    int RidingVehicle() const;

    std::vector<Pose> ownPlaces_;
    int current_ = -1;
};

}  // namespace Tollan
