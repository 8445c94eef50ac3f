#pragma once

#include <cmath>

#include "bench/KestrelRider.h"
#include "bench/RollingGround.h"
#include "platform/core/Random.h"
#include "platform/scene/Scene.h"
#include "tests/bike/KestrelRig.h"

namespace bench {

// The Kestrel fleet the timings share: the 224 x 224 x 2 = 100,352-triangle rolling ground and a square
// of bikes 20 m apart, each on a seeded heading and ridden by the weaving rider from its own phase.
inline void BuildWeavingFleet(platform::Scene& scene, int bikes) {
    BuildRollingGround(scene, 224, 1200.0f);
    const int perRow = int(std::ceil(std::sqrt(double(bikes))));
    platform::Random random(7);
    for (int i = 0; i < bikes; ++i) {
        const platform::Vector3 at{-500.0f + float(i % perRow) * 20.0f, 1.0f, -500.0f + float(i / perRow) * 20.0f};
        kestrel_test::Rig rig = kestrel_test::BuildBike(scene, at, random.Range(0.0f, 360.0f));
        rig.input->setEnabled(false);
        auto& rider = rig.root->AddComponent<KestrelRider>();
        rider.bike = rig.bike;
        rider.phase = random.Range(0.0f, 6.28f);
    }
}

}  // namespace bench
