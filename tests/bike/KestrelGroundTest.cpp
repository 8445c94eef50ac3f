// Ground contact: landing and take-off events, the over-compression lift, wheelies on flat and steep
// ground, and the ground frame on a camber.

#include <cmath>

#include "tests/bike/KestrelScenario.h"

using namespace kestrel_test;

namespace {

// Puts the bike on flat, sloped, cambered or stepped ground, or in the air above it, and checks
// how it lands, takes off, does wheelies and rights itself. The fixture counts take-off and
// landing events from the moment CountEvents() is called, so its place in a test decides whether
// the first touchdown counts. Most checks sample the bike once a frame and latch what they saw,
// because states such as the over-compression lift may have passed by the end of the run.
class KestrelGroundTest : public KestrelScenario {
protected:
    void CountEvents() {
        bike().bikeEvents.OnTakeOff.AddListener([this] { ++takeOffs; });
        bike().bikeEvents.OnGrounded.AddListener([this] { ++landings; });
    }
    // Pitch of the wheelie pivot in degrees, nose up positive.
    float WheeliePitch() {
        // Euler angles can come back as 0 to 360, so DeltaAngle first folds them to a signed
        // value: an x of 330 becomes -30, which reads as 30 degrees nose up.
        return -Mathf::DeltaAngle(0.0f, bike().bikeReferences.WheelieTransform->localEulerAngles().x);
    }

    int takeOffs = 0;
    int landings = 0;
};

TEST_F(KestrelGroundTest, ADroppedBikeLandsOnceAndTheOverCompressionLiftLatchesUntilReleased) {
    Ground(engine.scene(), "Ground");
    Bike({0, 3, 0});
    // The body's collider meets the ground at a compression of about 0.55: lower the limit below it.
    bike().bikeSuspension.MaxCompression = 0.3f;
    // Called before the first frame, so the touchdown from the drop is the one landing expected; a
    // bounce that left the ground would add to either count.
    CountEvents();
    bool lifted = false, released = false;
    Frames(3 * kFramesPerSecond, [&] {
        if (Flag(bike(), "bikeSnappedToGround")) lifted = true;
        // Looks for the release only after the lift was seen, so a flag that stays false from the
        // start cannot pass as released.
        if (lifted && !Flag(bike(), "bikeSnappedToGround")) released = true;
        EXPECT_TRUE(rig.root->transform().position().isFinite());
        return true;
    });
    EXPECT_EQ(landings, 1);
    EXPECT_EQ(takeOffs, 0);
    EXPECT_TRUE(lifted) << "a 3 m drop presses the suspension past MaxCompression";
    EXPECT_TRUE(released) << "the latch re-arms once the compression is back below MaxCompression";
    EXPECT_LT(Value(bike(), "compressionForSnap"), bike().bikeSuspension.MaxCompression);
    EXPECT_LT(std::fabs(rig.body->velocity().y), 0.05f);
}

TEST_F(KestrelGroundTest, RidingOffALedgeTakesOffAndLandsOnceEach) {
    // A deck 2 m high that ends 12 m ahead, the ground below it.
    Ground(engine.scene(), "Deck", {20, 2, 24}, 0, 0, {0, 2, 0});
    // The deck is 24 long and centred on z = 0, so its edge lies at z = 12, and its top at y = 2
    // is the bike's starting height.
    Ground(engine.scene(), "Ground");
    Bike({0, 2, 0});
    Settle();
    // Counting starts after the bike has settled on the deck, so its first touchdown there is left
    // out.
    CountEvents();
    bike().bikeSettings.maxSpeed = 10;
    Controls("0 key_down W\n");
    int takeOffFrame = -1, landingFrame = -1, frame = 0;
    Frames(5 * kFramesPerSecond, [&] {
        // The test for a negative value keeps the first frame on which the event was seen; later
        // frames leave it alone.
        if (takeOffs == 1 && takeOffFrame < 0) takeOffFrame = frame;
        if (landings == 1 && landingFrame < 0) landingFrame = frame;
        ++frame;
        return true;
    });
    EXPECT_EQ(takeOffs, 1);
    EXPECT_EQ(landings, 1);
    EXPECT_GT(landingFrame, takeOffFrame);
    EXPECT_TRUE(bike().bikeIsGrounded);
    // 14 is 2 m beyond the deck's edge, so the bike has really left it.
    EXPECT_GT(rig.root->transform().position().z, 14.0f);
}

struct WheelieSlope {
    float pitchDeg;
    bool wheelie;
};

class WheelieSlopeTest : public KestrelGroundTest, public ::testing::WithParamInterface<WheelieSlope> {};

TEST_P(WheelieSlopeTest, AWheelieNeedsGroundNoSteeperThanTwentyDegrees) {
    const WheelieSlope c = GetParam();
    Ground(engine.scene(), "Slope", {40, 1, 400}, c.pitchDeg);
    Bike();
    Settle();
    Controls("0 key_down LeftShift\n0 key_down W\n");
    bool ever = false;
    Frames(kFramesPerSecond, [&] {
        // Latched over the whole second, so on a steep slope even a wheelie that starts and ends
        // at once fails the test.
        ever = ever || bike().isDoingWheelie;
        return true;
    });
    EXPECT_EQ(ever, c.wheelie);
    if (c.wheelie) {
        EXPECT_GT(WheeliePitch(), 10.0f);
    } else {
        EXPECT_LT(std::fabs(WheeliePitch()), 1.0f);
    }
}

// 12 and 25 degrees lie on either side of the 20-degree limit.
INSTANTIATE_TEST_SUITE_P(Table, WheelieSlopeTest,
                         ::testing::Values(WheelieSlope{0, true}, WheelieSlope{12, true}, WheelieSlope{25, false},
                                           WheelieSlope{30, false}));

TEST_F(KestrelGroundTest, AWheelieLastsUntilTheFrontWheelTouchesDown) {
    Ground(engine.scene(), "Ground");
    Bike();
    Settle();
    Controls("0 key_down LeftShift\n90 key_up LeftShift\n");
    Frames(90);
    EXPECT_TRUE(bike().isDoingWheelie);
    EXPECT_FALSE(bike().frontWheelIsGrounded);
    EXPECT_NEAR(WheeliePitch(), bike().bikeSettings.maxWheelieAngle, 2.0f);
    bool endedWithFrontDown = false;
    int framesAfterRelease = 0;
    Frames(2 * kFramesPerSecond, [&] {
        ++framesAfterRelease;
        if (bike().isDoingWheelie) {
            // The front wheel may not be down while the wheelie goes on, except on the first
            // frame, when the release has only just arrived.
            EXPECT_FALSE(bike().frontWheelIsGrounded && framesAfterRelease > 1);
            return true;
        }
        endedWithFrontDown = bike().frontWheelIsGrounded;
        // Stops the run at the first frame without a wheelie, so the front wheel state kept is the
        // one at the moment it ended.
        return false;
    });
    EXPECT_TRUE(endedWithFrontDown);
    EXPECT_GT(framesAfterRelease, 2) << "the nose comes down over time";
}

TEST_F(KestrelGroundTest, AWheelieCannotStartInTheAir) {
    Ground(engine.scene(), "Ground");
    Bike({0, 30, 0});
    Controls("0 key_down LeftShift\n");
    // Half a second of falling is far too short to cover 30 m, so no wheel finds the ground.
    Seconds(0.5f);
    EXPECT_FALSE(bike().rearWheelIsGrounded);
    EXPECT_FALSE(bike().isDoingWheelie);
}

TEST_F(KestrelGroundTest, ACamberLeavesTheBikeUpWithoutSidewaysTilt) {
    Ground(engine.scene(), "Camber", {400, 1, 400}, 0, 12);
    Bike();
    Seconds(2.0f);
    ASSERT_TRUE(bike().bikeIsGrounded);
    const Vector3 up = VectorValue(bike(), "projectedBikeUp");
    // The bike faces along z, so the world x of its up vector is its sideways tilt.
    EXPECT_NEAR(up.x, 0.0f, 1e-3f);
    // Squaring makes the check work for a tilt to either side. At 12 degrees the normal's x is
    // about 0.208, and its square 0.043 clears 0.03.
    EXPECT_NEAR(up.magnitude(), 1.0f, 1e-4f);
    EXPECT_GT(VectorValue(bike(), "groundNormal").x * VectorValue(bike(), "groundNormal").x,
              0.03f);  // the ground is tilted
}

// A rotator pointing straight up or down in the air has no heading along the ground; it once held
// there for good and the bike stood on its tail (found by the soak, against the side of a deck).
class TippedInTheAirTest : public KestrelScenario, public ::testing::WithParamInterface<float> {};

TEST_P(TippedInTheAirTest, TurnsBackLevelAndLandsOnItsWheels) {
    Ground(engine.scene(), "Ground");
    Bike({0, 2, 0}, 30.0f);
    // Only the rotator is tipped, after the bike was built at a yaw of 30, so that heading is the
    // one it has to find again.
    rig.rotator->setRotation(Quaternion::Euler(GetParam(), 30.0f, 0.0f));
    Seconds(3.0f);
    EXPECT_TRUE(bike().bikeIsGrounded);
    // A dot product of 0.99 allows a lean of about 8 degrees.
    EXPECT_GT(Vector3::Dot(rig.rotator->up(), Vector3::up()), 0.99f);
    EXPECT_NEAR(Yaw(), 30.0f, 1.0f) << "the heading it had before it tipped";
}

// At -89.99 a sliver of forward, about 0.00017, still lies along the ground, so this case covers a
// heading that is nearly but not exactly lost.
INSTANTIATE_TEST_SUITE_P(Pitches, TippedInTheAirTest, ::testing::Values(-90.0f, 90.0f, -89.99f));

}  // namespace
