#pragma once

#include <vector>

#include "kit/bike_physics/WheelRotationAxis.h"
#include "platform/core/Vector3.h"
#include "platform/scene/Behaviour.h"

namespace platform {
class GameObject;
template <typename T> class TypeBuilder;
}  // namespace platform

namespace Tollan {

class Input_Manager;
class RB_Controller;

// Turns a bicycle's crank with its rear wheel, slower in higher gears, while the rider pedals (throttle
// above 0) on the ground; the pedals turn back against the crank so they keep their attitude.
class PedalManager : public platform::Behaviour {
public:
    WheelRotationAxis pedalRotationAxis = WheelRotationAxis::X;
    platform::GameObject* pedalRotationOBJ = nullptr;  // the crank
    float gearRatioInFirstGear = 2;  // wheel turns per crank turn; from the first frame on, the current gear's
    float gearRatioInLastGear = 10;
    std::vector<platform::GameObject*> pedals;

    static void Reflect(platform::TypeBuilder<PedalManager>& t);

    void Start() override;
    void Update() override;

private:
    float CurrentRatio() const;

    RB_Controller* rbScript = nullptr;
    Input_Manager* inputs = nullptr;
    float ogRatioInFirst = 0;
    platform::Vector3 rotationSpeed;
    float gearRatioDifference = 0;
};

}  // namespace Tollan
