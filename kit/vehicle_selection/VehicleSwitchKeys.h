#pragma once

#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/scene/Behaviour.h"

namespace platform {
class GameObject;
template <typename T> class TypeBuilder;
}  // namespace platform

namespace Tollan {

class NitrousUI;
class Speedometer;

// The test track's vehicle keys: number key 1 picks the first vehicle, 2 the second and so on. The
// chosen vehicle starts again from where it stood when the scene began, at rest; the others are
// switched off, and the gauges follow the chosen one.
class VehicleSwitchKeys : public platform::Behaviour {
public:
    std::vector<platform::GameObject*> vehicles;
    Speedometer* speedo = nullptr;
    NitrousUI* nitrousUI = nullptr;
    int startVehicle = 0;

    int currentVehicle() const { return current_; }
    // Out of range or an empty entry: one warning, nothing changes.
    void Select(int index);

    static void Reflect(platform::TypeBuilder<VehicleSwitchKeys>& t);

    void Start() override;
    void Update() override;

private:
    struct Spawn {
        platform::Vector3 position;
        platform::Quaternion rotation;
    };
    void PointGaugesAt(platform::GameObject& vehicle);

    std::vector<Spawn> spawns_;
    int current_ = -1;
};

}  // namespace Tollan
