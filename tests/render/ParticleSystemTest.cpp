/*
 * Steps a particle system through frames of known length and checks its state, its counts and the
 * particles themselves without drawing anything. The playing state decides whether frames emit,
 * while Emit adds particles directly. Particles already born age on their own after a stop, but
 * deactivating the object clears them. Settings that are read on waking have to be set while the
 * object is inactive, and some tests deactivate it first for that reason.
 */
#include "platform/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

using namespace platform;

namespace {

// Gives each test a fresh engine and one active object, so a system added to it starts playing at
// once.
class ParticleSystemTest : public ::testing::Test {
protected:
    Engine engine;
    GameObject& go = engine.scene().CreateGameObject("Smoke");
};

TEST_F(ParticleSystemTest, PlaysOnAwakeUnlessToldNotTo) {
    EXPECT_TRUE(go.AddComponent<ParticleSystem>().isPlaying());
    GameObject& quiet = engine.scene().CreateGameObject("Quiet");
    // A component added to an active object wakes immediately, too early to change playOnAwake.
    // Adding it while inactive leaves time to do so.
    quiet.SetActive(false);
    auto& ps = quiet.AddComponent<ParticleSystem>();
    ps.playOnAwake = false;
    quiet.SetActive(true);
    EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleSystemTest, PlayStopAndDeactivationKeepTheStateFaithful) {
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.Play();
    // The one play counted is the start on waking. Calling Play on a system already playing does
    // not count as another.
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
    // At 20 per second a frame of 0.05 seconds yields one particle, so ten frames yield 10.
    for (int i = 0; i < 10; ++i) engine.Frame(0.05f);
    EXPECT_EQ(ps.emittedCount(), 10);
    ps.Stop();
    engine.Frame(0.05f);
    ps.Emit(3);
    // A negative count is ignored and not subtracted: 10 by rate and 3 on demand make 13, and the
    // frame after Stop added none.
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
    // Two frames reach 0.2 of the 0.3 seconds. This one brings the time to 0.35 and ends the
    // cycle.
    engine.Frame(0.15f);
    EXPECT_FALSE(ps.isPlaying());
}

}  // namespace

namespace {

TEST_F(ParticleSystemTest, ParticlesRiseGrowFadeAndDieInTheirPool) {
    go.transform().setPosition({2, 1, 3});
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.rateOverTime = 0.0f;
    ps.startSpeed = 2.0f;
    // With no spread and no radius the particle starts exactly at the emitter and flies straight
    // along its axis, so its position can be predicted.
    ps.shapeAngle = 0.0f;
    ps.shapeRadius = 0.0f;
    ps.startLifetime = 1.0f;
    ps.Emit(1);
    ASSERT_EQ(ps.particleCount(), 1);
    // A copy, since the frames below change the stored particle.
    const Particle first = ps.particles()[0];
    EXPECT_EQ(first.position, Vector3(2, 1, 3)) << "born at the emitter";
    EXPECT_EQ(ps.SizeOf(first), ps.startSize);
    EXPECT_EQ(ps.ColorOf(first), ps.startColor);
    for (int i = 0; i < 5; ++i) engine.Frame(0.1f);  // half a second: halfway through its life
    const Particle& half = ps.particles()[0];
    // At speed 2 half a second covers up to one unit from the starting height of 1. The bound of
    // 1.3 leaves room for the particle being slowed.
    EXPECT_GT(half.position.y, 1.3f) << "it travels up the emitter's axis";
    EXPECT_NEAR(half.position.x, 2.0f, 1e-4f);
    EXPECT_GT(ps.SizeOf(half), ps.startSize) << "it grows";
    EXPECT_LT(ps.SizeOf(half), ps.endSize);
    EXPECT_LT(ps.ColorOf(half).a, ps.startColor.a) << "and fades";
    EXPECT_GT(ps.ColorOf(half).a, 0);
    go.transform().setPosition({-5, 0, 0});
    engine.Frame(0.01f);
    EXPECT_GT(ps.particles()[0].position.x, 1.9f) << "particles stay where they were born, in world space";
    // Another 0.7 seconds bring its age to about 1.21, past the lifetime of 1.
    for (int i = 0; i < 7; ++i) engine.Frame(0.1f);
    EXPECT_EQ(ps.particleCount(), 0) << "gone after its lifetime";

    const std::size_t pool = std::size_t(ps.maxParticles);
    ps.Emit(ps.maxParticles * 3);
    EXPECT_EQ(std::size_t(ps.particleCount()), pool) << "a full pool emits no more";
    // The capacity still equals maxParticles after asking for three times as many, so the storage
    // was never reallocated.
    EXPECT_EQ(ps.particles().capacity(), pool) << "and never grows";
}

TEST_F(ParticleSystemTest, ParticlesOutliveStopButNotDeactivation) {
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.rateOverTime = 50.0f;
    engine.Frame(0.2f);
    const int live = ps.particleCount();
    // 50 per second over 0.2 seconds is 10. One less is accepted because the last may fall on the
    // edge of the frame.
    EXPECT_GE(live, 9);
    ps.Stop();
    engine.Frame(0.1f);
    EXPECT_EQ(ps.particleCount(), live) << "stopping ends emission, not the particles out";
    go.SetActive(false);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleSystemTest, SettingsThatMakeNoSenseEmitNothingAndBreakNothing) {
    auto& ps = go.AddComponent<ParticleSystem>();
    for (const float lifetime : {0.0f, -1.0f, NAN}) {
        ps.startLifetime = lifetime;
        ps.Emit(5);
        EXPECT_EQ(ps.particleCount(), 0) << lifetime;
    }
    ps.startLifetime = 1.0f;
    // Infinity times a zero component of the direction is NaN in floating point, so an unchecked
    // speed would spoil the positions just as the NaN settings would.
    ps.startSpeed = INFINITY;
    ps.drag = NAN;
    ps.gravityModifier = NAN;
    ps.Emit(1);
    engine.Frame(0.1f);
    for (const Particle& p : ps.particles()) EXPECT_FALSE(std::isnan(p.position.x));
    GameObject& huge = engine.scene().CreateGameObject("Huge");
    // Inactive while maxParticles is set, so the pool is sized from the huge value when the object
    // wakes.
    huge.SetActive(false);
    auto& big = huge.AddComponent<ParticleSystem>();
    big.maxParticles = 2000000000;
    huge.SetActive(true);
    EXPECT_LE(big.particles().capacity(), 100000u) << "a pool size from a bad file is capped";
}

TEST_F(ParticleSystemTest, TwoRunsEmitTheSameParticles) {
    // Each run has its own engine, so nothing carries over. Twenty frames make a third of a
    // second, enough for about 13 particles at 40 per second.
    const auto run = [] {
        Engine e;
        auto& ps = e.scene().CreateGameObject("Smoke").AddComponent<ParticleSystem>();
        ps.rateOverTime = 40.0f;
        for (int i = 0; i < 20; ++i) e.Frame(1.0f / 60.0f);
        std::vector<Vector3> at;
        for (const Particle& p : ps.particles()) at.push_back(p.position);
        return at;
    };
    const std::vector<Vector3> a = run(), b = run();
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
}

}  // namespace
