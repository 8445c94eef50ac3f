#pragma once

#include "platform/core/Vector3.h"
#include "platform/scene/Behaviour.h"

namespace platform {
class Rigidbody;
template <typename T> class TypeBuilder;
}  // namespace platform

namespace Tollan {

class GroundAngle;
class Input_Manager;
class RB_Controller;

// A gyro for the kit bike: roll torques that bring it upright within its roll ranges, with safe
// wheelies a pitch torque that keeps a wheelie from becoming a loop, and on the ground a yaw damper
// while it slides sideways. The crash detector, where the bike has one, holds the levelling back.
class AutoLeveling : public platform::Behaviour {
public:
    float autoLevelForce = 2;  // gyro strength
    bool safeWheelies = false;
    float antiLoopStrength = 10;
    float maxWheelieAngle = 45;  // degrees above the slope
    float maxAngleMultiplier = 1.25f;
    float dotForAutoLevel = 0.2f;  // roll measure beyond which the upright torque acts
    float antiSpinTorque = 5;

    platform::Vector3 flatForward() const { return flatFwd; }

    static void Reflect(platform::TypeBuilder<AutoLeveling>& t);

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    // Its body, controller and inputs are there (one destroyed at run time clears its reference).
    bool HasParts() const;
    bool Crashed() const;
    void Level();
    void LevelRoll();
    void AntiLoop();
    void AntiSpin();

    platform::Vector3 flatFwd;
    platform::Vector3 flatRight;
    float forwardDot = 0;
    float rightDot = 0;
    float forwardAngle = 0;
    float upAngluarVelocity = 0;
    platform::Rigidbody* rb = nullptr;
    RB_Controller* rbController = nullptr;
    Input_Manager* inputs = nullptr;
    GroundAngle* groundAngle = nullptr;
};

}  // namespace Tollan
