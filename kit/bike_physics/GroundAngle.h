#pragma once

#include "platform/core/LayerMask.h"
#include "platform/scene/Behaviour.h"

namespace platform {
class GameObject;
template <typename T> class TypeBuilder;
}  // namespace platform

namespace Tollan {

class AutoLeveling;
class RB_Controller;

// The slope under the kit bike, from two rays straight down, one under each wheel: gives AutoLeveling
// the height of the flat forward direction to level against and the wheelie angle above the slope.
// Works only while AutoLeveling's safe wheelies are on.
class GroundAngle : public platform::Behaviour {
public:
    platform::LayerMask layerMask;
    platform::GameObject* frontRayPos = nullptr;
    platform::GameObject* rearRayPos = nullptr;
    float forwardY = 0;                       // in -1..0.5
    float surfaceAngle = 0;                   // degrees between the rear ground normal and straight down
    float actualAngle = 0;                    // the slope in degrees: 180 - surfaceAngle
    float wheelieAngleMinusSurfaceAngle = 0;  // nose-up pitch above the slope, degrees

    bool isUpHill() const { return upHill; }

    static void Reflect(platform::TypeBuilder<GroundAngle>& t);

    void Start() override;
    void Update() override;

private:
    bool Active() const;
    void PlaceRays();
    // Horizontal distance between the wheel colliders, metres.
    float Wheelbase() const;
    // Distance down to the ground from origin raised by lift, 0 when the ray finds none; the normal on
    // a hit.
    float CastDown(const platform::GameObject& origin, float lift, bool takeNormal);

    RB_Controller* rbScript = nullptr;
    AutoLeveling* autoLeveler = nullptr;
    bool upHill = false;
};

}  // namespace Tollan
