// The bike on the city's ground: from the street over the kerb onto the park, along its path, up the
// table-top jump and over the gap jump, at full throttle, without snagging or throwing its rider.

#include <algorithm>

#include "bike/RagdollActivator.h"
#include "platform/scene/Transform.h"
#include "tests/game/city/CityScenario.h"

namespace {

using platform::Vector3;

TEST_F(CityScenario, TheBikeRidesOverTheKerbIntoTheParkAndOverItsJumps) {
    ASSERT_NO_FATAL_FAILURE(LoadScene("headon"));
    auto* city = engine.scene().FindFirstObjectOfType<CityBuilder>();
    auto* crash = engine.scene().FindFirstObjectOfType<Kestrel::RagdollActivator>();
    ASSERT_TRUE(city && crash);
    // In the street south of the park, in line with its jumps, facing north.
    const CityLayout& c = city->layout();
    const float hx = (c.xs[std::size_t(c.parkI + 1)] - c.xs[std::size_t(c.parkI)]) * 0.5f - 11.0f;
    const float x = (c.xs[std::size_t(c.parkI)] + c.xs[std::size_t(c.parkI + 1)]) * 0.5f - (hx - 20.0f);
    const float street = c.zs[std::size_t(c.parkJ)];
    platform::Transform& bike = crash->transform();
    bike.SetPositionAndRotation({x, 0.3f, street - 5.0f}, platform::Quaternion::identity());
    Seconds(1.0f);
    const float onRoad = bike.position().y;
    Controls("0 key_down W\n");
    float highest = 0.0f, onPavement = -1.0f;
    Frames(FramesIn(6.0f), [&] {
        const Vector3 p = bike.position();
        highest = std::max(highest, p.y);
        // Past the kerb, not yet at the ramps: the wheels stand on the raised block.
        if (p.z > street + 12.0f && p.z < street + 25.0f) onPavement = p.y;
        return !crash->IsRagdollActive();
    });
    EXPECT_FALSE(crash->IsRagdollActive()) << "thrown off at " << bike.position().z - street << " m into the park";
    EXPECT_NEAR(onPavement - onRoad, CityLayout::kPavementHeight, 0.04f) << "riding on the raised block";
    EXPECT_GT(highest, 2.0f) << "airborne off the jumps";
    EXPECT_GT(bike.position().z - street, 100.0f) << "rode on after them";
}

}  // namespace
