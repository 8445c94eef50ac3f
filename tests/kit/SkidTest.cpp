// The kit's skid trails: a sliding wheel hangs a trail below itself, puffs one smoke particle a frame
// and plays the skid sound; trails end at once in the air and after the stop delay on the ground, lie
// for 30 s and go back to the pool; the trail and sound timers advance once per wheel.

#include <memory>
#include <string>

#include "kit/drifts/SkidManager.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/FunctionTemplate.h"
#include "tests/kit/TollanScenario.h"

using namespace tollan_test;

namespace {

class SkidTest : public TollanScenario {
protected:
    void SetUp() override {
        TollanScenario::SetUp();
        OnRoad();
        skids = &rig.root->AddComponent<Tollan::SkidManager>();
        skids->skidTrail = &trailTemplate;
        skids->smokePrefab = &smokeTemplate;
        skids->skidSound =
            &KitChild(engine.scene(), rig.root->transform(), "SkidSound", {}).AddComponent<AudioSource>();
        skids->skidSound->clip = "skid";
        skids->skidSound->loop = true;
        skids->skidSound->playOnAwake = false;
        skids->skidSound->Stop();
        Frame();
    }
    // Slides the bike sideways at 6 m/s for n frames.
    void Slide(int n) {
        Frames(n, [&] {
            rig.body->setVelocity(rig.root->transform().right() * 6.0f);
            return true;
        });
    }
    void Rest(int n) {
        Frames(n, [&] {
            rig.body->setVelocity(Vector3::zero());
            return true;
        });
    }
    WheelCollider& wheel(int i) const { return i == 0 ? *rig.rear : *rig.front; }
    int smoke(int i) const { return skids->smokeOf(i)->particleCount(); }

    FunctionTemplate trailTemplate{"Trail", [](Scene& s, Transform* parent) -> GameObject& {
                                       GameObject& go = s.CreateGameObject("Trail", parent);
                                       go.AddComponent<TrailRenderer>();
                                       return go;
                                   }};
    FunctionTemplate smokeTemplate{"Smoke", [](Scene& s, Transform* parent) -> GameObject& {
                                       GameObject& go = s.CreateGameObject("Smoke", parent);
                                       go.AddComponent<ParticleSystem>().startLifetime = 5;
                                       return go;
                                   }};
    Tollan::SkidManager* skids = nullptr;
};

struct SlideCase {
    const char* name;
    bool frontWheelSkids;
    bool enabled;
    bool rearTrail, frontTrail, sound;
};

class SlideTest : public SkidTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(SlideTest, ASlidingWheelHangsATrailPuffsSmokeAndPlaysTheSound) {
    const SlideCase& c = GetParam();
    skids->frontWheelSkids = c.frontWheelSkids;
    skids->enableSkidSettings = c.enabled;
    EXPECT_EQ(smoke(0), 0) << "the emitters stand still until a skid";
    Slide(10);
    for (int i = 0; i < 2; ++i) {
        const bool expected = i == 0 ? c.rearTrail : c.frontTrail;
        GameObject* trail = skids->trailOf(i);
        EXPECT_EQ(trail != nullptr, expected) << "wheel " << i;
        if (!trail) {
            EXPECT_EQ(smoke(i), 0);
            continue;
        }
        EXPECT_EQ(trail->transform().parent(), &wheel(i).transform());
        EXPECT_LT(Vector3::Distance(trail->transform().localPosition(), {0, -(kWheelRadius + 0.1f), 0}), 1e-5f);
        EXPECT_LT(Quaternion::Angle(trail->transform().localRotation(), Quaternion::Euler(90, 0, 0)), 0.01f);
        EXPECT_GE(smoke(i), 8) << "one particle a frame of the skid";
        const Vector3 contact = wheel(i).transform().position() - wheel(i).transform().up() * kWheelRadius;
        EXPECT_LT(Vector3::Distance(skids->smokeOf(i)->transform().position(), contact), 0.2f);
    }
    EXPECT_EQ(skids->skidSound->isPlaying(), c.sound);
}

INSTANTIATE_TEST_SUITE_P(Table, SlideTest,
                         ::testing::Values(SlideCase{"RearOnly", false, true, true, false, true},
                                           SlideCase{"BothWheels", true, true, true, true, true},
                                           SlideCase{"SwitchedOff", true, false, false, false, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(SkidTest, ATrailEndsAtOnceWhenItsWheelLeavesTheGround) {
    Slide(10);
    GameObject* trail = skids->trailOf(0);
    ASSERT_NE(trail, nullptr);
    rig.root->transform().setPosition(rig.root->transform().position() + Vector3{0, 3, 0});
    rig.body->setVelocity(Vector3::zero());
    Frames(2);
    EXPECT_EQ(skids->trailOf(0), nullptr);
    EXPECT_EQ(trail->transform().parent(), nullptr) << "left lying in the world";
    EXPECT_LT(Quaternion::Angle(trail->transform().rotation(), Quaternion::Euler(90, 0, 0)), 0.01f);
    EXPECT_EQ(skids->lyingTrails(), 1);
    EXPECT_TRUE(trail->activeSelf());
}

TEST_F(SkidTest, OnTheGroundATrailEndsAfterTheStopDelayAndLiesForThirtySeconds) {
    Slide(10);
    GameObject* trail = skids->trailOf(0);
    ASSERT_NE(trail, nullptr);
    int frames = 0;
    Frames(FramesIn(2), [&] {
        rig.body->setVelocity(Vector3::zero());
        ++frames;
        return skids->trailOf(0) != nullptr;
    });
    // The trails' timer, shared by both wheels, advances once per wheel that does not skid, as the
    // sound's does: with both wheels still, half the delay.
    EXPECT_NEAR(float(frames) * frameTime, skids->skidMarkStopDelay / 2, 3.5f * frameTime);
    EXPECT_EQ(skids->lyingTrails(), 1);
    Rest(FramesIn(Tollan::SkidManager::kTrailLife - 1));
    EXPECT_TRUE(trail->activeSelf());
    Rest(FramesIn(1.5f));
    EXPECT_FALSE(trail->activeSelf()) << "gone after 30 s";
    EXPECT_EQ(skids->lyingTrails(), 0);
    // The next skid takes a trail from the pool, cleared of its old points.
    Slide(3);
    ASSERT_NE(skids->trailOf(0), nullptr);
    EXPECT_TRUE(skids->trailOf(0)->activeSelf());
    EXPECT_LE(skids->trailOf(0)->GetComponent<TrailRenderer>()->pointCount(), 4);
}

TEST_F(SkidTest, WithTwoWheelsAndNoSkidTheSoundStopsAfterHalfItsDelay) {
    Slide(10);
    ASSERT_TRUE(skids->skidSound->isPlaying());
    int frames = 0;
    Frames(FramesIn(2), [&] {
        rig.body->setVelocity(Vector3::zero());
        ++frames;
        return skids->skidSound->isPlaying();
    });
    // The wheels stop sliding within a frame or two; from then on 2 x dt a frame.
    EXPECT_NEAR(float(frames) * frameTime, skids->soundStopDelay / 2, 3.5f * frameTime);
}

TEST_F(SkidTest, WithASidewaysThresholdOfZeroAWheelSkidsInTheAirToo) {
    skids->minSidewaysSlipForSkid = 0;
    rig.root->transform().setPosition(rig.root->transform().position() + Vector3{0, 3, 0});
    rig.body->useGravity = false;
    Rest(3);
    ASSERT_FALSE(rig.rear->isGrounded());
    EXPECT_NE(skids->trailOf(0), nullptr);
    EXPECT_TRUE(skids->skidSound->isPlaying());
}

}  // namespace
