// The kit's test scene as a player meets it: R restarts it, a crashed vehicle throws its rider off and
// F stands it back up with the rider seated, a thousand crashes and resets leave the objects and the
// memory where they were; and kit part one's faults seen from outside: the slope under the motocross
// on the 30-degree climb, reversing, and a wheelie held at 10 m/s.

#include <cmath>
#include <string>

#include "kit/bike_physics/GroundAngle.h"
#include "kit/rider/RagdollManager.h"
#include "platform/core/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "tests/kit/KitSceneScenario.h"
#include "tests/support/ProcessMemory.h"

using namespace tollan_test;
using namespace platform;

namespace {

enum StartPoint { kRunway = 0, kSlope30Up = 3 };

class KitCrashSceneTest : public KitSceneScenario {
protected:
    static Tollan::RagdollManager& RiderOf(const Tollan::RB_Controller& bike) {
        return *bike.GetComponentInChildren<Tollan::RagdollManager>();
    }
    // Pitch of the nose above the horizon, degrees.
    static float NoseUp(const Transform& t) {
        return std::asin(Mathf::Clamp(t.forward().y, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
};

TEST_F(KitCrashSceneTest, RRestartsTheSceneAtAnyTime) {
    const Tollan::VehicleSwitchKeys* before = &keys();
    Ride(1);
    EXPECT_FALSE(Object("SelectCanvas").activeSelf()) << "the menu went away";
    Controls("0 key_down R\n1 key_up R\n");
    Frames(3);
    EXPECT_NE(&keys(), before) << "a new scene";
    EXPECT_TRUE(Object("SelectCanvas").activeSelf());
    EXPECT_EQ(scenes->activeSceneName(), "kit");
}

class VehicleCrashTest : public KitCrashSceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(VehicleCrashTest, ACrashThrowsTheRiderOffAndFSeatsItOnTheVehicleStandingAgain) {
    Tollan::RB_Controller& bike = Ride(GetParam());
    Tollan::RagdollManager& rider = RiderOf(bike);
    Seconds(1);
    ASSERT_FALSE(bike.isCrashed);
    bike.GetComponent<Rigidbody>()->setVelocity(bike.transform().forward() * 8);
    bike.isCrashed = true;
    Seconds(1);
    EXPECT_TRUE(rider.isRagdoll());
    Controls("0 key_down F\n1 key_up F\n");
    const Vector3 reference = rider.transform().position();
    Frame();
    EXPECT_FALSE(bike.isCrashed);
    EXPECT_NEAR(Vector3::Angle(bike.transform().up(), Vector3::up()), 0, 0.5f);
    EXPECT_LT(Vector3::Distance(bike.transform().position(), reference + Vector3{0, 1, 0}), 0.3f);
    Frame();
    EXPECT_FALSE(rider.isRagdoll()) << "seated again";
    Seconds(2);
    EXPECT_FALSE(bike.isCrashed) << "the drop of a metre onto its wheels is no crash";
    EXPECT_TRUE(bike.isGrounded);
    EXPECT_EQ(Log::CountCaptured("", LogLevel::Warning), 0);
}

// A thousand crashes and resets of each vehicle, the first fifty to settle.
TEST_P(VehicleCrashTest, AThousandCrashesAndResetsLeaveObjectsAndMemoryWhereTheyWere) {
    Tollan::RB_Controller& bike = Ride(GetParam());
    std::string script;
    constexpr int kCycles = 1000, kSettle = 50;
    for (int i = 0; i < kCycles; ++i)
        script += std::to_string(3 * i + 1) + " key_down F\n" + std::to_string(3 * i + 2) + " key_up F\n";
    Controls(script);
    std::size_t objects = 0;
    [[maybe_unused]] std::uint64_t memory = 0;
    for (int i = 0; i < kCycles; ++i) {
        if (i == kSettle) {
            objects = engine.scene().objects().size();
            memory = process_memory::ResidentBytes();
        }
        bike.isCrashed = true;
        Frames(3);
        ASSERT_FALSE(bike.isCrashed) << "cycle " << i;
    }
    EXPECT_EQ(engine.scene().objects().size(), objects);
#if !defined(__SANITIZE_ADDRESS__)  // the sanitizer keeps freed blocks aside
    EXPECT_LT(process_memory::ResidentBytes(), memory + 1024 * 1024);
#endif
}

INSTANTIATE_TEST_SUITE_P(Vehicles, VehicleCrashTest, ::testing::Values(0, 1, 2, 3),
                         [](const auto& test) { return std::string(1, "MPCB"[test.param]); });

TEST_F(KitCrashSceneTest, OnTheThirtyDegreeClimbTheMotocrossReadsTheSlopeAsAClimb) {
    Tollan::RB_Controller& bike = Ride(0, kSlope30Up);
    Controls("0 key_down Space\n");
    Seconds(1);
    const auto& ground = *bike.GetComponent<Tollan::GroundAngle>();
    EXPECT_TRUE(ground.isUpHill());
    EXPECT_NEAR(ground.forwardY, 0.5f, 0.01f);
    EXPECT_NEAR(ground.actualAngle, 30, 1);
    EXPECT_NEAR(ground.wheelieAngleMinusSurfaceAngle, 0, 3) << "lying along the slope is no wheelie";
}

TEST_F(KitCrashSceneTest, TheMotocrossBacksUpWithinATenthOfItsReverseLimit) {
    Tollan::RB_Controller& bike = Ride(0);
    Controls("0 key_down S\n");
    float fastest = 0;
    Frames(FramesIn(6), [&] {
        fastest = std::fmax(fastest, bike.currentSpeed);
        return true;
    });
    EXPECT_NEAR(bike.maxReverseSpeed, 1.34f, 0.01f);
    EXPECT_LE(fastest, 1.1f * bike.maxReverseSpeed);
    EXPECT_GT(fastest, 0.8f * bike.maxReverseSpeed);
}

class WheelieTest : public KitCrashSceneTest, public ::testing::WithParamInterface<int> {};

// Gas to about 10 m/s, then the wheelie key held for five seconds.
TEST_P(WheelieTest, AWheelieHeldAtTenMetresASecondDoesNotLoop) {
    Tollan::RB_Controller& bike = Ride(GetParam());
    Controls("0 key_down W\n");
    Frames(FramesIn(20), [&] { return bike.currentSpeed < 10; });
    Controls("0 key_down LeftShift\n");
    float highest = 0;
    Frames(FramesIn(5), [&] {
        highest = std::fmax(highest, NoseUp(bike.transform()));
        return true;
    });
    EXPECT_GT(highest, 2.0f) << "it does rear up";
    EXPECT_LT(highest, 60.0f);
    EXPECT_LT(Vector3::Angle(bike.transform().up(), Vector3::up()), 60.0f);
    EXPECT_FALSE(bike.isCrashed);
}

INSTANTIATE_TEST_SUITE_P(Vehicles, WheelieTest, ::testing::Values(0, 2),
                         [](const auto& test) { return std::string(test.param == 0 ? "Motocross" : "Chopper"); });

}  // namespace
