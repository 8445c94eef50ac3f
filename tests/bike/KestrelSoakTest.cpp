// Long rides with random controls over ramps and ledges: nothing non-finite, no error, the bike stays
// on the ground or comes back to it.

#include "tests/bike/KestrelScenario.h"
#include "tests/bike/RandomControls.h"

using namespace kestrel_test;

namespace {

class KestrelSoakTest : public KestrelScenario, public ::testing::WithParamInterface<std::uint64_t> {};

TEST_P(KestrelSoakTest, RandomControlsOverRampsAndLedgesKeepEveryValueFinite) {
    Ground(engine.scene(), "Ground");
    Ground(engine.scene(), "Ramp", {8, 1, 6}, 25, 0, {0, 0, 12});
    Ground(engine.scene(), "Deck", {12, 1.5f, 12}, 0, 0, {-10, 1.5f, -8});
    Ground(engine.scene(), "Camber", {10, 1, 30}, 0, 15, {12, 0.5f, 0});
    Bike();
    bike().bikeSettings.maxSpeed = 25;
    const int frames = 40 * kFramesPerSecond;
    Controls(RandomControls(GetParam()).Script(frames));
    bool finite = true;
    int airborneFrames = 0, longestAirborne = 0;
    Frames(frames, [&] {
        // finite is overwritten on each frame, so the verdict relies on Frames ending the ride as
        // soon as the callback returns false; the time in the failure message is then that of the
        // first bad frame.
        finite = rig.root->transform().position().isFinite() && rig.body->velocity().isFinite() &&
                 rig.rotator->rotation().isFinite() && std::isfinite(bike().bikeAudio.engineSound->pitch());
        // Counts frames in a row off the ground and falls back to 0 on a grounded one, so short
        // hops do not add up: hops of 20 and 30 frames give a longest of 30, not 50.
        airborneFrames = bike().bikeIsGrounded ? 0 : airborneFrames + 1;
        longestAirborne = std::max(longestAirborne, airborneFrames);
        return finite;
    });
    EXPECT_TRUE(finite) << "at " << Time::time() << " s";
    EXPECT_EQ(Log::CountCaptured("", LogLevel::Error), 0);
    EXPECT_LT(longestAirborne, 5 * kFramesPerSecond) << "the bike never leaves the world";
}

INSTANTIATE_TEST_SUITE_P(Seeds, KestrelSoakTest, ::testing::Values(1u, 2u, 3u, 4u));

}  // namespace
