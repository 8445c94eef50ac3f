#pragma once

#include "platform/core/Random.h"
#include "platform/core/Vector3.h"
#include "platform/traffic/CarKind.h"

namespace platform {

class GameObject;
class MeshRenderer;
class Rigidbody;

// One car of the traffic's pool: its scene object and where it drives. Parked cars wait below the
// world, unseen and touching nothing, until the traffic needs them.
struct TrafficVehicle {
    GameObject* object = nullptr;
    Rigidbody* body = nullptr;
    MeshRenderer* bodyRenderer = nullptr;
    MeshRenderer* trimRenderer = nullptr;
    MeshRenderer* brakeLights = nullptr;
    CarKind kind = CarKind::Hatchback;
    Vector3 size{};
    // Half the widest sweep of the body about its lane, turns included.
    float sweep = 1.0f;
    bool active = false;
    int lane = -1;
    float s = 0.0f;  // distance of the body's middle along its lane
    float speed = 0.0f;
    float cruise = 10.0f;  // own wish of speed, before the lane's limit
    // The next two lanes it will take (a turn, then a street, or the other way round).
    int route[2] = {-1, -1};
    // The turn it has been let into: held from the stop line until it leaves the junction.
    int claimedTurn = -1;
    float hitTimer = 0.0f;
    float stuckTimer = 0.0f;
    bool braking = false;
    Random random;
};

}  // namespace platform
