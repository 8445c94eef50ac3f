// Settings that would divide by zero or form no ray: the bike keeps riding (or standing) with every
// body and transform value finite, and warns where a setting makes a wheel useless.

#include <cmath>
#include <functional>

#include "tests/bike/KestrelScenario.h"

using namespace kestrel_test;

namespace {

// Walks the whole tree below t and gives up at the first bad value. A wheel or rider part that
// goes wrong is found even while the root stays finite.
bool AllFinite(const Transform& t) {
    if (!t.position().isFinite() || !t.rotation().isFinite()) return false;
    for (int i = 0; i < t.childCount(); ++i)
        if (!AllFinite(*t.GetChild(i))) return false;
    return true;
}

// One broken setting per case. The spoil function gets the finished rig, so it changes live values
// on a bike that has already been built.
struct FaultCase {
    const char* name;
    std::function<void(Rig&)> spoil;
    const char* warning;  // expected once, or nullptr
};

class KestrelFaultTest : public KestrelScenario, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(KestrelFaultTest, NothingNonFiniteReachesABodyOrATransform) {
    const FaultCase& c = GetParam();
    Ground(engine.scene(), "Ground");
    Bike({0, 0.3f, 0});
    // Has to come after Bike, which creates the rig, and before the frames, so that every frame
    // below runs with the bad value.
    c.spoil(rig);
    // Everything at once, then each control alone.
    Controls(
        "0 key_down W\n0 key_down D\n0 key_down LeftShift\n60 key_down S\n90 key_up W\n120 key_down Space\n"
        "150 key_up Space\n150 key_up S\n150 key_down A\n");
    bool finite = true;
    Frames(4 * kFramesPerSecond, [&] {
        // Pitch and volume are checked along with the body and the transforms, since they are
        // computed from the bike's state and could go bad by themselves.
        finite = AllFinite(rig.root->transform()) && rig.body->velocity().isFinite() &&
                 std::isfinite(bike().bikeAudio.engineSound->pitch()) &&
                 std::isfinite(bike().bikeAudio.SkidSound->volume());
        // Stops at the first bad frame, so the time in the message below is the moment it went
        // wrong and not the end of the run.
        return finite;
    });
    EXPECT_TRUE(finite) << "at time " << Time::time();
    if (c.warning) {
        // The setting stays bad for all four seconds, so a count of 1 also shows that the warning
        // is not repeated with each step.
        EXPECT_EQ(Log::CountCaptured(c.warning, LogLevel::Warning), 1);
    }
}

using K = Kestrel::KestrelBikeController;
// Most cases put a zero where the bike may divide: a top speed, a gear speed, a steering angle.
// The two wheel cases leave no usable ray instead, and only they expect a warning.
INSTANTIATE_TEST_SUITE_P(
    Table, KestrelFaultTest,
    ::testing::Values(
        FaultCase{"MaxSpeedZero", [](Rig& r) { r.bike->bikeSettings.maxSpeed = 0; }, nullptr},
        FaultCase{"ReverseMaxSpeedZero", [](Rig& r) { r.bike->bikeSettings.reverseMaxSpeed = 0; }, nullptr},
        FaultCase{"FrontWheelAtNinetyDegrees", [](Rig& r) { r.bike->bikeGeometry.FrontWheelAngle = 90; },
                  "Front wheel radius or angle gives no usable ray, the front wheel never touches the ground"},
        FaultCase{"RearWheelRadiusZero", [](Rig& r) { r.bike->bikeGeometry.RearWheelRadius = 0; },
                  "Rear wheel radius or angle gives no usable ray, the rear wheel never touches the ground"},
        FaultCase{"NoGearSpeeds", [](Rig& r) { r.bike->gearSpeeds.clear(); }, nullptr},
        FaultCase{"GearSpeedZero",
                  [](Rig& r) {
                      r.bike->gearSpeeds = {0, 0, 5};
                  },
                  nullptr},
        FaultCase{"WheelsAtOnePoint",
                  [](Rig& r) {
                      // Moving the front wheel onto the rear one makes the distance between them
                      // zero, so no direction can be formed from one to the other.
                      Transform& front = *r.bike->bikeReferences.FrontWheelParent;
                      front.setPosition(r.bike->bikeReferences.RearWheelParent->position());
                  },
                  nullptr},
        FaultCase{"SteeringAngleZero", [](Rig& r) { r.bike->bikeSettings.maxTurnAngle = 0; }, nullptr},
        FaultCase{"BurnoutSmoothnessZero", [](Rig& r) { r.bike->bikeSettings.burnoutSmoothness = 0; }, nullptr}),
    [](const auto& test) { return std::string(test.param.name); });

// The setter returns false and leaves the old step in place. Riding for a second afterwards shows
// that physics still advances.
TEST_F(KestrelScenario, AZeroFixedStepIsRefusedAndTheBikeKeepsItsStep) {
    Ground(engine.scene(), "Ground");
    Bike();
    EXPECT_FALSE(Time::setFixedDeltaTime(0.0f));
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    Controls("0 key_down W\n");
    Seconds(1.0f);
    EXPECT_GT(forwardSpeed(), 1.0f);
}

}  // namespace
