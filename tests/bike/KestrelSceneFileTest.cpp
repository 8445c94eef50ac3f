// The bike template and the test scenes as files: they load, and the bike rides them as the code-built
// rig does.

#include <cmath>
#include <functional>
#include <string>

#include "tests/bike/KestrelScenario.h"

using namespace kestrel_test;
using Kestrel::KestrelBikeController;

namespace {

struct Ride {
    KestrelBikeController* bike = nullptr;
    int takeOffs = 0;
    int landings = 0;
    bool everWheelie = false;
    bool finite = true;
};

struct SceneCase {
    const char* scene;
    const char* controls;
    float seconds;
    std::function<void(const Ride&)> check;
};

class KestrelSceneFileTest : public KestrelScenario, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(KestrelSceneFileTest, TheBikeRidesTheScene) {
    const SceneCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(LoadScene(c.scene));
    Ride ride;
    ride.bike = &bike();
    ASSERT_NE(ride.bike->skidmarkController(), nullptr) << "the skidmark template is instantiated";
    ASSERT_NE(TireSmoke(*ride.bike), nullptr) << "the tire-smoke template is instantiated";
    // The bike is placed just above the ground: let it land and settle before counting.
    Seconds(1.0f);
    ASSERT_TRUE(ride.bike->bikeIsGrounded);
    ride.bike->bikeEvents.OnTakeOff.AddListener([&] { ++ride.takeOffs; });
    ride.bike->bikeEvents.OnGrounded.AddListener([&] { ++ride.landings; });
    Controls(c.controls);
    Frames(int(std::lround(c.seconds * kFramesPerSecond)), [&] {
        ride.everWheelie = ride.everWheelie || ride.bike->isDoingWheelie;
        ride.finite = ride.finite && ride.bike->transform().position().isFinite();
        return true;
    });
    EXPECT_TRUE(ride.finite);
    c.check(ride);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, KestrelSceneFileTest,
    ::testing::Values(SceneCase{"flat", "0 key_down W\n", 3.0f,
                                [](const Ride& r) {
                                    EXPECT_TRUE(r.bike->bikeIsGrounded);
                                    EXPECT_GT(r.bike->localBikeVelocity().z, 15.0f);
                                    EXPECT_EQ(r.takeOffs, 0);
                                }},
                      SceneCase{"ramp30", "0 key_down W\n", 4.0f,
                                [](const Ride& r) {
                                    // Up the ramp, off its top edge and down again.
                                    EXPECT_GE(r.takeOffs, 1);
                                    EXPECT_EQ(r.landings, r.takeOffs);
                                    EXPECT_GT(r.bike->transform().position().z, 16.0f);
                                }},
                      // A wheelie held from the flat into a 25-degree climb: the body collider stays inside the wheels'
                      // reach, so a wheel finds the slope, the wheelie ends there and the bike climbs on.
                      SceneCase{"slope25", "0 key_down W\n0 key_down LeftShift\n", 4.0f,
                                [](const Ride& r) {
                                    EXPECT_TRUE(r.everWheelie) << "the wheelie starts on the flat";
                                    EXPECT_FALSE(r.bike->isDoingWheelie)
                                        << "no wheelie on ground steeper than 20 degrees";
                                    EXPECT_TRUE(r.bike->frontWheelIsGrounded && r.bike->rearWheelIsGrounded);
                                    EXPECT_GT(r.bike->localBikeVelocity().z, 10.0f);
                                    EXPECT_GT(r.bike->transform().position().y, 5.0f)
                                        << "up the slope, not hanging at its foot";
                                }},
                      SceneCase{"camber", "", 2.0f,
                                [](const Ride& r) {
                                    ASSERT_TRUE(r.bike->bikeIsGrounded);
                                    EXPECT_NEAR(EngineScenario::VectorValue(*r.bike, "projectedBikeUp").x, 0.0f, 1e-3f);
                                }},
                      SceneCase{"jump", "0 key_down W\n", 5.0f,
                                [](const Ride& r) {
                                    EXPECT_EQ(r.takeOffs, 1);
                                    EXPECT_EQ(r.landings, 1);
                                    EXPECT_TRUE(r.bike->bikeIsGrounded);
                                    EXPECT_LT(r.bike->transform().position().y, 0.5f);
                                }}),
    [](const auto& test) { return std::string(test.param.scene); });

}  // namespace
