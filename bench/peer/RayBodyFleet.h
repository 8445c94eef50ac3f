#pragma once

#include <vector>

#include "bench/peer/BulletScene.h"
#include "bench/peer/FixedStepClock.h"
#include "bench/peer/Fleet.h"
#include "bench/peer/Placement.h"

namespace bench {

// The floor: the least a two-ray vehicle on Bullet can cost. Bare boxes that cannot turn, each casting
// two rays down per step through the world's own ray test and hovering on them with a spring, pushed
// along and sideways by the weaving controls.
class RayBodyFleet final : public Fleet {
public:
    RayBodyFleet(const GroundMesh& ground, const std::vector<Placement>& placements, float maxSpeed);

    const char* name() const override { return "floor"; }
    int size() const override { return int(bodies_.size()); }
    void Frame(float dt) override;
    long long steps() const override { return steps_; }
    double MeanSpeed() const override;
    int OnGround() const override;

private:
    struct Body {
        btRigidBody* body = nullptr;
        btVector3 forward;
        btVector3 right;
        float phase = 0.0f;
    };
    void Push(const Body& b);

    const GroundMesh& ground_;
    float maxSpeed_;
    BulletScene scene_;
    std::vector<Body> bodies_;
    FixedStepClock clock_{0.02};
    float seconds_ = 0.0f;
    long long steps_ = 0;
};

}  // namespace bench
