#pragma once

#include <vector>

#include "bench/GroundMesh.h"
#include "bench/peer/Fleet.h"
#include "bench/peer/Placement.h"
#include "platform/scene/Engine.h"

namespace Kestrel {
class KestrelBikeController;
}

namespace bench {

// Kestrel bikes in our engine: each a full bike as the template builds it (body, rotator, wheels,
// skidmarks, smoke, sounds), its input provider switched off and a KestrelRider at the controls.
class KestrelFleet final : public Fleet {
public:
    KestrelFleet(const GroundMesh& ground, const std::vector<Placement>& placements, float maxSpeed);

    const char* name() const override { return "Kestrel"; }
    int size() const override { return int(bikes_.size()); }
    void Frame(float dt) override;
    long long steps() const override { return steps_; }
    double MeanSpeed() const override;
    int OnGround() const override;

private:
    const GroundMesh& ground_;
    platform::Engine engine_;
    std::vector<Kestrel::KestrelBikeController*> bikes_;
    long long steps_ = 0;
};

}  // namespace bench
