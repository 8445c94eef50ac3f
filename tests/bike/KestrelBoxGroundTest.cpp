// The bike template on box colliders: far out on a 4 km box and across the seams of level tiles the
// wheels stay on the ground, the ground is straight up, and a bike at rest does not creep.

#include <algorithm>
#include <cmath>

#include "tests/bike/KestrelScenario.h"

using namespace kestrel_test;

namespace {

class KestrelBoxGroundTest : public KestrelScenario {
protected:
    bool BothDown() { return bike().frontWheelIsGrounded && bike().rearWheelIsGrounded; }
    bool GroundIsUp() { return VectorValue(bike(), "groundNormal") == Vector3::up(); }
    float Pitch() { return Mathf::DeltaAngle(0.0f, rig.rotator->eulerAngles().x); }
};

struct FarCase {
    const char* name;
    const char* controls;
    bool riding;
};

class FarOnAHugeBoxTest : public KestrelBoxGroundTest, public ::testing::WithParamInterface<FarCase> {};

// The bike stands 1.5 km from the centre of a 4 km box (scene far4000), facing its centre.
TEST_P(FarOnAHugeBoxTest, BothWheelsStayDownOnLevelGroundForThirtySeconds) {
    const FarCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(LoadScene("far4000"));
    Seconds(1.0f);
    Controls(c.controls);
    const float startPitch = Pitch();
    int framesOff = 0, framesTilted = 0;
    float bounce = 0.0f, pitchChange = 0.0f;
    Frames(30 * kFramesPerSecond, [&] {
        framesOff += BothDown() ? 0 : 1;
        framesTilted += GroundIsUp() ? 0 : 1;
        bounce = std::max(bounce, std::fabs(rig.body->velocity().y));
        pitchChange = std::max(pitchChange, std::fabs(Mathf::DeltaAngle(startPitch, Pitch())));
        return true;
    });
    EXPECT_EQ(framesOff, 0);
    EXPECT_EQ(framesTilted, 0) << "the ground normal is exactly up";
    EXPECT_NEAR(rig.root->transform().position().x, 1500.0f, 1e-3f) << "straight on, no drift sideways";
    if (c.riding) {
        EXPECT_NEAR(forwardSpeed(), bike().bikeSettings.maxSpeed, 1e-3f * bike().bikeSettings.maxSpeed);
    } else {
        EXPECT_LT(bounce, 0.03f) << "settling only, no bouncing";
        EXPECT_LT(pitchChange, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FarOnAHugeBoxTest,
                         ::testing::Values(FarCase{"AtRest", "", false}, FarCase{"Riding", "0 key_down W\n", true}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(KestrelBoxGroundTest, ABikeStoppedFarOutStaysStoppedWithoutCreeping) {
    ASSERT_NO_FATAL_FAILURE(LoadScene("far4000"));
    Seconds(1.5f);
    rig.body->setVelocity(Vector3::zero());
    const double stopped = Time::fixedTime();
    while (Time::fixedTime() == stopped) Frame();
    EXPECT_EQ(forwardSpeed(), 0.0f) << "exactly, as the next physics step saw it";
    const Vector3 start = rig.root->transform().position();
    float fastest = 0.0f;
    Frames(10 * kFramesPerSecond, [&] {
        fastest = std::max(fastest, std::fabs(forwardSpeed()));
        return true;
    });
    // What is left is rounding in the bike's own frame, far below anything a body could show.
    EXPECT_LT(fastest, 1e-9f);
    const Vector3 end = rig.root->transform().position();
    EXPECT_LT(std::fabs(end.x - start.x) + std::fabs(end.z - start.z), 1e-6f);
}

class TileSeamTest : public KestrelBoxGroundTest, public ::testing::WithParamInterface<float> {};

// A row of level 10 m tiles (scene tiles); the bike starts on a seam and coasts over a dozen more.
TEST_P(TileSeamTest, CoastingOverTileSeamsLosesOnlyRollingResistance) {
    const float speed = GetParam();
    ASSERT_NO_FATAL_FAILURE(LoadScene("tiles"));
    Seconds(1.0f);
    const float height = rig.root->transform().position().y;
    Push(speed);
    const double start = Time::fixedTime();
    const float resistance = bike().bikeSettings.rollingResistance;
    int framesOff = 0, framesTilted = 0;
    float dip = 0.0f, worstStepLoss = 0.0f;
    float last = forwardSpeed();
    double lastTime = start;
    Frames(5 * kFramesPerSecond, [&] {
        framesOff += BothDown() ? 0 : 1;
        framesTilted += GroundIsUp() ? 0 : 1;
        dip = std::max(dip, std::fabs(rig.root->transform().position().y - height));
        const double now = Time::fixedTime();
        if (now > lastTime) {
            worstStepLoss = std::max(worstStepLoss, float((last - forwardSpeed()) / (now - lastTime)));
            last = forwardSpeed();
            lastTime = now;
        }
        return true;
    });
    EXPECT_GT(rig.root->transform().position().z, 5 * (speed - 3));
    EXPECT_EQ(framesOff, 0);
    EXPECT_EQ(framesTilted, 0);
    EXPECT_LT(dip, 0.01f) << "under a centimetre up or down";
    EXPECT_LT(worstStepLoss, resistance * 1.01f) << "no step loses more than rolling resistance takes";
    const float expected = speed - resistance * float(Time::fixedTime() - start);
    EXPECT_NEAR(forwardSpeed(), expected, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, TileSeamTest, ::testing::Values(8.0f, 30.0f));

}  // namespace
