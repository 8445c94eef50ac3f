// The crash: which collisions throw the rider off, the ragdoll that takes the bike's motion and the
// rider's pose, the recovery where the bike crashed, and many crashes in a row.

#include <malloc.h>

#include <cmath>
#include <string>
#include <vector>

#include "bike/RagdollActivator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collision.h"
#include "platform/rig/Animator.h"
#include "tests/bike/KestrelScenario.h"
#include "tests/core/CoreExpect.h"

namespace kestrel_test {
namespace {

using Kestrel::RagdollActivator;
using pelmora_test::SameRotation;
using pelmora_test::VectorNear;

// Each test calls Ready itself, so it can place its key script before the scene loads. The
// listeners count crashes and recoveries, which tells one crash from two where the active flag
// alone could not.
class RagdollActivatorTest : public KestrelScenario {
protected:
    // The template bike settled on flat ground.
    void Ready() {
        LoadScene("flat");
        Settle();
        activator = rig.root->GetComponent<RagdollActivator>();
        ASSERT_NE(activator, nullptr);
        ASSERT_EQ(bike().bikeReferences.ragdollActivator, activator);
        activator->onRagdollActivated.AddListener([this] { ++crashes; });
        activator->onBikeReEnabled.AddListener([this] { ++recoveries; });
    }
    Transform& lean() { return *bike().bikeReferences.LeanTransform; }
    // A collision reported at height dy above the centre of the bike's collider, in the lean frame,
    // with this impulse.
    Collision Hit(float dy, Vector3 impulse) {
        // The bounds' centre is in world space, so it is taken into the lean frame, moved there
        // and brought back: dy then runs along the bike's own up axis even when the bike leans.
        // The offsets along x and z are the same for every hit, so height is what the cases vary.
        const Vector3 centre = lean().InverseTransformPoint(bike().bikeReferences.collider->bounds().center);
        Collision c;
        c.impulse = impulse;
        c.contactCount = 1;
        c.contacts[0].point = lean().TransformPoint(centre + Vector3(0.1f, dy, 0.3f));
        return c;
    }
    int ObjectCount() {
        int n = 0;
        // An object flagged as destroyed can still be in the scene's list, so it is left out of
        // the count.
        for (const auto& o : engine.scene().objects())
            if (!o->isDestroyed()) ++n;
        return n;
    }
    std::vector<Rigidbody*> RagdollBodies() {
        std::vector<Rigidbody*> out;
        activator->characterRagdollInstance()->GetComponentsInChildren(out, true);
        return out;
    }

    RagdollActivator* activator = nullptr;
    int crashes = 0;
    int recoveries = 0;
};

// One row of the hit table. With a contact point, the bike crashes when impulse / mass is above 10
// and, while bottom contacts are ignored, dy is above 0.
struct HitCase {
    const char* what;
    float dy;       // contact height above the collider's centre, metres
    float impulse;  // newton seconds, on a 200 kg bike
    bool ignoreBottom;
    int contacts;
    bool crashes;
};

TEST_F(RagdollActivatorTest, OnlyAHardHitHighEnoughThrowsTheRiderOff) {
    // Divided by the 200 kg mass, 3000 gives 15 and crashes, 2000 gives exactly 10 and does not,
    // 2000.5 gives 10.0025 and does. While bottom contacts are ignored, a height of 0 or less
    // holds back even 250; with them counted the height no longer matters, and 15 crashes where 5
    // does not.
    const HitCase cases[] = {
        {"hard hit above the centre", 0.1f, 3000, true, 1, true},
        {"exactly the threshold: 2000 / 200 = 10", 0.1f, 2000, true, 1, false},
        {"just above the threshold", 0.1f, 2000.5f, true, 1, true},
        {"hard landing below the centre", -0.2f, 50000, true, 1, false},
        {"hard hit exactly at the centre's height", 0.0f, 50000, true, 1, false},
        {"landing with bottom contacts counted", -0.2f, 3000, false, 1, true},
        {"soft landing with bottom contacts counted", -0.2f, 1000, false, 1, false},
        {"a collision without contact points", 0.1f, 50000, true, 0, false},
    };
    Ready();
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.what);
        activator->IgnoreBottomCollision = c.ignoreBottom;
        // The direction has length 1 (0.36 + 0.64), so the impulse's magnitude is the row's number
        // while no single component reaches it: 2000.5 becomes about 1200 and -1600. Judging by
        // one axis would fail the row just above the threshold.
        Collision hit = Hit(c.dy, Vector3(0.6f, 0.0f, -0.8f) * c.impulse);
        // Hit fills one contact. The last row sets the count to 0 but leaves the point in the
        // array, so the count must be what is read.
        hit.contactCount = c.contacts;
        activator->OnCollisionEnter(hit);
        EXPECT_EQ(activator->IsRagdollActive(), c.crashes);
        EXPECT_EQ(rig.root->activeSelf(), !c.crashes);
        EXPECT_EQ(activator->characterRagdollInstance() != nullptr, c.crashes);
        activator->ReEnableBike();
        Frame();
    }
}

TEST_F(RagdollActivatorTest, AMasslessBodyNeverCrashes) {
    Ready();
    rig.body->mass = 0.0f;  // refused by the body, which keeps its last good mass
    Log::ClearCaptured();
    activator->OnCollisionEnter(Hit(0.1f, {0, 0, 1e6f}));
    EXPECT_FALSE(activator->IsRagdollActive());
}

TEST_F(RagdollActivatorTest, ASecondHitOrForcedCrashDuringACrashDoesNothing) {
    Ready();
    activator->OnCollisionEnter(Hit(0.1f, {0, 0, 3000}));
    ASSERT_TRUE(activator->IsRagdollActive());
    // The pointer and the object count are taken before the second hit: if both are unchanged, no
    // second ragdoll was spawned or swapped in.
    GameObject* ragdoll = activator->characterRagdollInstance();
    const int objects = ObjectCount();
    activator->OnCollisionEnter(Hit(0.1f, {0, 0, 9000}));
    activator->ForceActivateRagdoll();
    EXPECT_EQ(activator->characterRagdollInstance(), ragdoll);
    EXPECT_EQ(ObjectCount(), objects);
    EXPECT_EQ(crashes, 1);
}

TEST_F(RagdollActivatorTest, AHitHighOnTheBikeCrashesItAndLandingsOnlyWhenBottomContactsCount) {
    Controls("0 key_down W\n");
    Ready();
    // A barrier at chest height: the top of the bike's collider runs into its lower edge.
    Ground(engine.scene(), "Barrier", {10, 2, 1}, 0, 0, {0, 2.8f, 25});
    // The barrier is 2 m tall around y 2.8, so its lower edge is at 1.8, and its near face is at z
    // 24.5.
    Frames(400, [&] { return !activator->IsRagdollActive(); });
    ASSERT_TRUE(activator->IsRagdollActive());
    EXPECT_LT(rig.root->transform().position().z, 25.0f);
    EXPECT_GT(rig.root->transform().position().z, 20.0f);

    // A drop onto a bar between the wheels, which their rays miss: the collider's underside takes
    // the landing.
    Ground(engine.scene(), "Bar", {2, 0.2f, 0.3f}, 0, 0, {0, 10, -20.15f});
    for (const bool ignoreBottom : {true, false}) {
        SCOPED_TRACE(ignoreBottom ? "bottom contacts ignored" : "bottom contacts count");
        activator->ReEnableBike();
        Frame();
        activator->IgnoreBottomCollision = ignoreBottom;
        // Recovery leaves the bike at its crash point without speed, so place and fall are set
        // after it. The origin starts 1.4 m above the bar's top at 10.1, which at 15 m/s is less
        // than a tenth of a second away, well within the 30 frames.
        rig.root->transform().setPosition({0, 11.5f, -20});
        rig.body->setVelocity({0, -15, 0});
        Frames(30, [&] { return !activator->IsRagdollActive(); });
        EXPECT_EQ(activator->IsRagdollActive(), !ignoreBottom);
        EXPECT_LT(rig.root->transform().position().y, 11.0f);  // it did come down
    }
}

TEST_F(RagdollActivatorTest, AHeadOnHitOnAWallThrowsTheRiderOffWhileAKerbAndALandingDoNot) {
    struct Row {
        const char* what;
        Vector3 size, at;  // the obstacle, standing on the ground
        float dropFrom;    // 0: met at 18 m/s (65 km/h)
        bool crashes;
    };
    // The wall's near face is at z 29.5 and the kerb's at 29. At 18 m/s, 150 frames at 60 a second
    // would cover 45 m, enough to reach both. The last row repeats the first to show that a
    // recovered bike can crash again.
    const Row rows[] = {
        {"a wall, head on", {10, 3, 1}, {0, 1.5f, 30}, 0, true},
        {"a kerb across the way", {10, 0.15f, 2}, {0, 0.075f, 30}, 0, false},
        {"a landing from 3 m", {0, 0, 0}, {0, 0, 0}, 3.0f, false},
        {"a wall, met again after a recovery", {10, 3, 1}, {0, 1.5f, 30}, 0, true},
    };
    Ready();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        activator->ReEnableBike();
        Frame();
        rig.root->transform().setPosition({0, 0.2f + r.dropFrom, 0});
        rig.rotator->setRotation(Quaternion::identity());
        rig.body->setVelocity(Vector3::zero());
        GameObject* obstacle =
            r.size != Vector3::zero() ? &Ground(engine.scene(), "Obstacle", r.size, 0, 0, r.at) : nullptr;
        if (r.dropFrom == 0) Push(18.0f);
        Frames(150, [&] { return !activator->IsRagdollActive(); });
        EXPECT_EQ(activator->IsRagdollActive(), r.crashes);
        // Left standing, the first wall would stop the bike in the kerb row, which uses the same
        // z.
        if (obstacle) engine.scene().Destroy(*obstacle);
    }
}

TEST_F(RagdollActivatorTest, TheRagdollTakesTheBikesVelocityAndTheRidersPose) {
    Controls("0 key_down W\n40 key_down D\n");
    Ready();
    Seconds(1.0f);
    const Vector3 v = rig.body->velocity();
    ASSERT_GT(v.magnitude(), 5.0f);
    activator->ForceActivateRagdoll();
    EXPECT_EQ(crashes, 1);

    const std::vector<Rigidbody*> bodies = RagdollBodies();
    EXPECT_EQ(bodies.size(), 15u);
    for (Rigidbody* b : bodies) EXPECT_TRUE(VectorNear(b->velocity(), v, 1e-4f)) << b->gameObject().name();
    std::vector<Rigidbody*> dummy;
    activator->bikeRagdollInstance()->GetComponentsInChildren(dummy, true);
    ASSERT_EQ(dummy.size(), 1u);
    EXPECT_TRUE(VectorNear(dummy[0]->velocity(), v, 1e-4f));

    // Every bone both skeletons have carries the rider's rotation; the ragdoll stands where the bike's
    // lean frame stood.
    const Animator* live = activator->characterAnimator;
    const Animator* ragdoll = activator->characterRagdollInstance()->GetComponent<Animator>();
    ASSERT_NE(ragdoll, nullptr);
    int shared = 0;
    for (int i = 0; i < int(HumanBodyBones::LastBone); ++i) {
        Transform* a = live->GetBoneTransform(HumanBodyBones(i));
        Transform* b = ragdoll->GetBoneTransform(HumanBodyBones(i));
        // The skeletons need not have the same bones. Missing ones are skipped, and the count of
        // 19 at the end keeps the loop from passing after comparing few or none.
        if (!a || !b) continue;
        ++shared;
        EXPECT_TRUE(SameRotation(b->rotation(), a->rotation(), 1e-5f)) << kHumanBoneNames[std::size_t(i)];
        // Positions only follow from the rotations: the hips stay where the template has them.
        const Vector3 fromHips = a->position() - live->GetBoneTransform(HumanBodyBones::Hips)->position();
        const Vector3 ragdollFromHips = b->position() - ragdoll->GetBoneTransform(HumanBodyBones::Hips)->position();
        EXPECT_TRUE(VectorNear(ragdollFromHips, fromHips, 1e-4f)) << kHumanBoneNames[std::size_t(i)];
    }
    EXPECT_EQ(shared, 19);
    EXPECT_TRUE(VectorNear(activator->characterRagdollInstance()->transform().position(), lean().position()));
}

TEST_F(RagdollActivatorTest, TheRagdollComesToRestOnTheGroundWithinItsLimits) {
    Ready();
    Push(8.0f);
    activator->ForceActivateRagdoll();
    const Vector3 crashedAt = rig.root->transform().position();
    Seconds(5.0f);
    float fastest = 0.0f;
    for (Rigidbody* b : RagdollBodies()) {
        // Checked for each body because fmax returns its other argument when one is NaN, so a body
        // whose simulation blew up could slip through the speed check below.
        ASSERT_TRUE(b->position().isFinite());
        fastest = std::fmax(fastest, b->velocity().magnitude());
    }
    EXPECT_LT(fastest, 0.5f);
    const Transform* hips = activator->hipTransform();
    ASSERT_NE(hips, nullptr);
    EXPECT_LT(hips->position().y, 0.4f);  // lying down
    EXPECT_LT(Vector3::Distance(hips->position(), crashedAt), 15.0f);
    std::vector<CharacterJoint*> joints;
    activator->characterRagdollInstance()->GetComponentsInChildren(joints, true);
    // The 15 bodies joined in a tree need 14 joints: the root body has none.
    ASSERT_EQ(joints.size(), 14u);
    for (const CharacterJoint* j : joints) {
        SCOPED_TRACE(j->gameObject().name());
        const Vector3 a = j->currentAngles();
        const float slack = 5.0f;
        // fmin and fmax make the range hold whichever twist limit is the smaller. With limits of
        // -20 and 70, say, the angle may lie from -25 to 75. Each swing limit is one number that
        // counts both ways.
        EXPECT_GE(a.x, std::fmin(j->lowTwistLimit.limit, j->highTwistLimit.limit) - slack);
        EXPECT_LE(a.x, std::fmax(j->lowTwistLimit.limit, j->highTwistLimit.limit) + slack);
        EXPECT_LE(std::fabs(a.y), j->swing1Limit.limit + slack);
        EXPECT_LE(std::fabs(a.z), j->swing2Limit.limit + slack);
    }
}

TEST_F(RagdollActivatorTest, ReEnablingPutsTheBikeBackWhereItCrashedReadyToRide) {
    Controls("0 key_down W\n");
    Ready();
    Seconds(1.0f);
    const int objects = ObjectCount();
    // Lean, throttle lock and engine pitch are moved off their rest values, so the checks after
    // the recovery fail if one of them is not reset.
    lean().setLocalRotation(Quaternion::Euler(0, 0, 25));
    bike().canAccelerate = false;  // as a gear shift cut short by the crash leaves it
    bike().bikeAudio.engineSound->setPitch(1.7f);
    activator->ForceActivateRagdoll();
    const Vector3 crashedAt = rig.root->transform().position();
    Seconds(2.0f);
    ASSERT_GT(Vector3::Distance(activator->hipTransform()->position(), crashedAt), 2.0f);  // thrown ahead

    activator->ReEnableBike();
    EXPECT_EQ(recoveries, 1);
    EXPECT_FALSE(activator->IsRagdollActive());
    EXPECT_EQ(activator->characterRagdollInstance(), nullptr);
    EXPECT_TRUE(rig.root->activeSelf());
    EXPECT_TRUE(VectorNear(rig.root->transform().position(), crashedAt));
    EXPECT_TRUE(SameRotation(lean().localRotation(), Quaternion::identity()));
    EXPECT_TRUE(VectorNear(rig.body->velocity(), Vector3::zero()));
    EXPECT_TRUE(VectorNear(rig.body->angularVelocity(), Vector3::zero()));
    EXPECT_TRUE(bike().canAccelerate);
    EXPECT_EQ(bike().bikeAudio.engineSound->pitch(), bike().bikeAudio.minPitch);
    Frame();
    EXPECT_EQ(ObjectCount(), objects);
    // W went down at frame 0 and is not released, so the bike must pull away again without a new
    // key press.
    Seconds(1.0f);
    EXPECT_GT(forwardSpeed(), 3.0f);  // the throttle is still held
}

TEST_F(RagdollActivatorTest, WithoutACrashRecoveryDoesNothing) {
    Ready();
    // Speed and lean get values that a recovery would wipe out, to zero and to upright, so an
    // unwanted reset shows.
    Push(4.0f);
    const Vector3 v = rig.body->velocity();
    const int objects = ObjectCount();
    lean().setLocalRotation(Quaternion::Euler(0, 0, 10));
    activator->ReEnableBike();
    activator->ResetBike();
    EXPECT_EQ(recoveries, 0);
    EXPECT_EQ(ObjectCount(), objects);
    EXPECT_TRUE(VectorNear(rig.body->velocity(), v));
    EXPECT_TRUE(SameRotation(lean().localRotation(), Quaternion::Euler(0, 0, 10)));
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kHeapIsMeasurable = false;  // the sanitizer keeps freed blocks aside
#else
constexpr bool kHeapIsMeasurable = true;
#endif

// Bytes in blocks handed out by the allocator and not yet freed, so the figure falls again when
// memory is released.
std::size_t HeapInUse() { return mallinfo2().uordblks; }

TEST_F(RagdollActivatorTest, AThousandCrashesLeaveObjectsAndMemoryWhereTheyWere) {
    Ready();
    // One crash and recovery, with two frames for the ragdoll to simulate and a last one so that
    // destroyed objects are gone when the counts are read.
    const auto cycle = [&] {
        activator->ForceActivateRagdoll();
        Frames(2);
        activator->ReEnableBike();
        Frame();
    };
    cycle();  // the first crash reads the ragdoll templates and sizes its lists
    const int objects = ObjectCount();
    const std::size_t heap = HeapInUse();
    for (int i = 0; i < 1000; ++i) cycle();
    EXPECT_EQ(ObjectCount(), objects);
    EXPECT_EQ(crashes, 1001);
    EXPECT_EQ(recoveries, 1001);
    if (kHeapIsMeasurable) {
        // 256 KiB over 1000 crashes is about 262 bytes each: more than that kept per crash fails
        // the test, while a small one-time growth passes.
        EXPECT_LT(HeapInUse(), heap + 256 * 1024) << "from " << heap;
    }
}

}  // namespace
}  // namespace kestrel_test
