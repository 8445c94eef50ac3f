// A bike that leaves the world, falls through it or lies crashed comes back where it last rode well.

#include <gtest/gtest.h>

#include "bike/KestrelBikeController.h"
#include "bike/RagdollActivator.h"
#include "game/flow/GameManager.h"
#include "game/flow/RidePutBack.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "tests/core/CoreExpect.h"
#include "tests/game/flow/FlowScenario.h"

namespace {

using namespace platform;
using pelmora_test::VectorNear;

// Rides a bike forward under held gas, then either moves it out of a bounded box or forces a
// crash, and checks that the put-back returns it. Each test starts with Ride(), which fills the
// pointers the checks read. Results come from the put-back's counter, the bike's position, speed
// and tilt, and the ragdoll state.
class RidePutBackTest : public FlowScenario {
protected:
    // The spawn scene with one start point and the put-back watching a 100 m box; gas from the start.
    void Ride() {
        Systems("0 key_down W\n");
        LoadFile("spawn", [this](Scene& s) {
            GameManager& manager = *s.FindFirstObjectOfType<GameManager>(true);
            manager.spawnPoints = {&s.Find("SpawnPoints/A")->transform()};
            putBack = &s.Find("GameManager")->AddComponent<RidePutBack>();
            putBack->gameManager = &manager;
            putBack->worldMin = {-100.0f, -5.0f, -100.0f};
            putBack->worldMax = {100.0f, 50.0f, 100.0f};
        });
        // The player is read only after this frame has run, since the manager has to bring it into
        // the scene first.
        Frame();
        gm = engine.scene().FindFirstObjectOfType<GameManager>();
        bike = gm->player()->GetComponent<Kestrel::KestrelBikeController>();
    }
    Transform& root() { return gm->player()->transform(); }

    RidePutBack* putBack = nullptr;
    GameManager* gm = nullptr;
    Kestrel::KestrelBikeController* bike = nullptr;
};

TEST_F(RidePutBackTest, OffTheWorldOrThroughItTheBikeComesBackBehindWhereItWentUprightAndStill) {
    Ride();
    // The first place breaks the box at x, 300 against a limit of 100; the second at y, -20
    // against a floor of -5.
    const Vector3 away[] = {{300.0f, 0.2f, 10.0f}, {0.0f, -20.0f, 10.0f}};
    for (const Vector3& a : away) {
        SCOPED_TRACE(a.x);
        // Three seconds of riding before each removal give the put-back fresh places to return to,
        // so z must have passed 10 again in the second round.
        Seconds(3.0f);
        const float z = root().position().z;
        ASSERT_GT(z, 10.0f) << "riding along +z";
        const int before = putBack->putBacks();
        root().setPosition(a);
        Frame();
        EXPECT_EQ(putBack->putBacks(), before + 1);
        const Vector3 p = root().position();
        EXPECT_LT(p.z, z) << "a place it had passed";
        EXPECT_GT(p.z, z - 40.0f) << "and not long ago";
        EXPECT_NEAR(p.x, 0.0f, 0.5f);
        EXPECT_LT(bike->bikeReferences.BikeRb->velocity().magnitude(), 0.5f);
        EXPECT_TRUE(VectorNear(bike->bikeReferences.Rotator->up(), Vector3::up(), 1e-4f));
    }
    EXPECT_EQ(Count("Player put back at", LogLevel::Info), 2);
}

TEST_F(RidePutBackTest, ACrashLyingForThreeSecondsEndsWithTheBikeBackOnItsWheels) {
    Ride();
    Seconds(2.0f);
    gm->playerRagdoll()->ForceActivateRagdoll();
    Seconds(2.8f);
    EXPECT_TRUE(gm->playerRagdoll()->IsRagdollActive()) << "time to press reset first";
    EXPECT_EQ(putBack->putBacks(), 0);
    // 2.8 and 0.4 seconds make 3.2, just past the three seconds a crash may lie.
    Seconds(0.4f);
    EXPECT_FALSE(gm->playerRagdoll()->IsRagdollActive());
    EXPECT_TRUE(gm->player()->activeSelf());
    EXPECT_EQ(putBack->putBacks(), 1);
}

}  // namespace
