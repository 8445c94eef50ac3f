#pragma once

#include <memory>
#include <vector>

#include "bench/peer/BulletScene.h"
#include "bench/peer/FixedStepClock.h"
#include "bench/peer/Fleet.h"
#include "bench/peer/Placement.h"

class btRaycastVehicle;
class btVehicleRaycaster;

namespace bench {

// The peer: Bullet's own ray-cast vehicle with two wheels in line, a 200 kg box chassis that may only
// turn about up (as the Kestrel body, whose rotation is frozen, carries a rotator that only yaws on flat
// ground), front wheel steering up to 20 degrees, rear wheel drive up to the same top speed.
class RaycastVehicleFleet final : public Fleet {
public:
    RaycastVehicleFleet(const GroundMesh& ground, const std::vector<Placement>& placements, float maxSpeed);
    ~RaycastVehicleFleet() override;

    const char* name() const override { return "peer"; }
    int size() const override { return int(vehicles_.size()); }
    void Frame(float dt) override;
    long long steps() const override { return steps_; }
    double MeanSpeed() const override;
    int OnGround() const override;

private:
    void Drive(btRaycastVehicle& vehicle, float phase, float dt);

    const GroundMesh& ground_;
    float maxSpeed_;
    BulletScene scene_;
    std::unique_ptr<btVehicleRaycaster> raycaster_;
    std::vector<std::unique_ptr<btRaycastVehicle>> vehicles_;
    std::vector<float> phases_;
    FixedStepClock clock_{0.02};
    float seconds_ = 0.0f;
    long long steps_ = 0;
};

}  // namespace bench
