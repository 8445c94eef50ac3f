// A rider going the wrong way down a street meets a car head on: the bike crashes by its crash rules,
// and the car, hit, stands for its time, then drives on.

#include "bike/RagdollActivator.h"
#include "platform/input/InputScript.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "tests/game/city/CityScenario.h"

namespace {

using platform::Quaternion;
using platform::Vector3;

TEST_F(CityScenario, RidingHeadOnIntoACarCrashesTheBikeAndStopsTheCar) {
    ASSERT_NO_FATAL_FAILURE(LoadScene("headon"));
    auto* city = engine.scene().FindFirstObjectOfType<CityBuilder>();
    auto* traffic = engine.scene().FindFirstObjectOfType<platform::TrafficComponent>();
    auto* crash = engine.scene().FindFirstObjectOfType<Kestrel::RagdollActivator>();
    ASSERT_TRUE(city && traffic && crash);
    platform::Transform& bike = crash->transform();
    Seconds(1.0f);  // the bike settles on its start point, no traffic about (density 0)
    // Turned round in its lane, the bike faces the traffic of that lane.
    float off = 0.0f;
    const int lane = NearestStreetLane(*city->lanes(), bike.position(), off);
    ASSERT_LT(off, 0.3f);
    const float s = Vector3::Distance(city->lanes()->PointAt(lane, 0.0f), bike.position());
    bike.setRotation(Quaternion::AngleAxis(180.0f, Vector3::up()) * bike.rotation());
    Seconds(0.5f);
    const int car = traffic->Spawn(lane, s - 55.0f);
    ASSERT_GE(car, 0);
    Controls("0 key_down W\n");
    bool stood = false;
    Frames(FramesIn(8.0f), [&] { return !crash->IsRagdollActive(); });
    EXPECT_TRUE(crash->IsRagdollActive()) << "the bike crashed";
    Seconds(0.2f);
    stood = stood || traffic->cars()[std::size_t(car)].hitTimer > 0.0f;
    EXPECT_TRUE(stood) << "the car knew it was hit";
    // The rider gets up and rides up onto the sidewalk: the car waits out its time, then drives on.
    crash->ReEnableBike();
    Vector3 along;
    city->lanes()->PointAt(lane, s, &along);
    bike.setPosition(city->lanes()->PointAt(lane, s - 8.0f) + Vector3{along.z, 0, -along.x} * 4.0f +
                     Vector3{0, 0.4f, 0});
    Seconds(traffic->hitStopSeconds + 2.0f);
    EXPECT_GT(traffic->cars()[std::size_t(car)].speed, 0.5f) << "and drove on";
}

}  // namespace
