#include "platform/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "platform/scene/Engine.h"

using namespace platform;

namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    Engine engine;
    GameObject& go = engine.scene().CreateGameObject("Smoke");
};

TEST_F(ParticleSystemTest, PlaysOnAwakeUnlessToldNotTo) {
    EXPECT_TRUE(go.AddComponent<ParticleSystem>().isPlaying());
    GameObject& quiet = engine.scene().CreateGameObject("Quiet");
    quiet.SetActive(false);
    auto& ps = quiet.AddComponent<ParticleSystem>();
    ps.playOnAwake = false;
    quiet.SetActive(true);
    EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleSystemTest, PlayStopAndDeactivationKeepTheStateFaithful) {
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.Play();
    EXPECT_EQ(ps.playCount(), 1) << "playing on: Play keeps playing";
    ps.Stop();
    EXPECT_FALSE(ps.isPlaying());
    ps.Play();
    EXPECT_TRUE(ps.isPlaying());
    go.SetActive(false);
    EXPECT_FALSE(ps.isPlaying()) << "deactivation stops";
    ps.Play();
    EXPECT_FALSE(ps.isPlaying()) << "an inactive system does not play";
}

TEST_F(ParticleSystemTest, EmitsAtItsRateWhilePlayingAndOnDemandAlways) {
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.rateOverTime = 20.0f;
    for (int i = 0; i < 10; ++i) engine.Frame(0.05f);
    EXPECT_EQ(ps.emittedCount(), 10);
    ps.Stop();
    engine.Frame(0.05f);
    ps.Emit(3);
    ps.Emit(-2);
    EXPECT_EQ(ps.emittedCount(), 13);
}

TEST_F(ParticleSystemTest, OneShotSystemStopsAtTheEndOfItsCycle) {
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.loop = false;
    ps.duration = 0.3f;
    engine.Frame(0.1f);
    engine.Frame(0.1f);
    EXPECT_TRUE(ps.isPlaying());
    engine.Frame(0.15f);
    EXPECT_FALSE(ps.isPlaying());
}

}  // namespace
