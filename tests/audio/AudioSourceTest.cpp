/*
 * Checks the state a source keeps by itself, in an engine to which no sound device is added:
 * volume limits, play counts, when a clip ends and what stops it. Time moves only through
 * engine.Frame, so the length of a clip is tested in simulated steps and not by waiting. Tests
 * that need a source which has not yet played get it from Quiet; the others add one to an active
 * object, which starts it at once.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/core/Time.h"
#include "platform/scene/Engine.h"

using namespace platform;

namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    Engine engine;
    // Must stay below engine: members are initialised in the order they are declared, and this one
    // is made from the engine's scene.
    GameObject& go = engine.scene().CreateGameObject("Engine");

    // Adding the source while the object is inactive gives time to turn playOnAwake off before
    // activation would start it, so the play count begins at 0.
    AudioSource& Quiet() {
        go.SetActive(false);
        auto& a = go.AddComponent<AudioSource>();
        a.playOnAwake = false;
        go.SetActive(true);
        return a;
    }
};

TEST_F(AudioSourceTest, VolumeStaysWithinZeroToOne) {
    struct Case {
        float set, stored;
    };
    // Values outside the range go to the nearer end, infinity included; not-a-number has no nearer
    // end and becomes 0.
    const Case cases[] = {{0.3f, 0.3f},
                          {1.0f, 1.0f},
                          {1.5f, 1.0f},
                          {-0.2f, 0.0f},
                          {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                          {std::numeric_limits<float>::infinity(), 1.0f}};
    auto& a = Quiet();
    for (const Case& c : cases) {
        a.setVolume(c.set);
        EXPECT_EQ(a.volume(), c.stored) << "set " << c.set;
    }
}

TEST_F(AudioSourceTest, PlaysOnAwakeAndCountsPlays) {
    auto& a = go.AddComponent<AudioSource>();
    a.loop = true;
    EXPECT_TRUE(a.isPlaying());
    EXPECT_EQ(a.playCount(), 1);
    a.PlayOneShot();
    // A one-shot adds to both counters: playCount holds the start on awake and this one,
    // oneShotCount just this one.
    EXPECT_EQ(a.playCount(), 2);
    EXPECT_EQ(a.oneShotCount(), 1);
    a.Stop();
    EXPECT_FALSE(a.isPlaying());
}

TEST_F(AudioSourceTest, ANonLoopingClipEndsAfterItsLengthAtThePitch) {
    struct Case {
        bool loop;
        float pitch;
        float timeScale;
        bool playingAfterOneSecond;
    };
    const Case cases[] = {
        {false, 1.0f, 1.0f, true},   // a 1.5 s clip is still playing
        {false, 2.0f, 1.0f, false},  // twice as fast: done after 0.75 s
        {false, 1.0f, 0.0f, true},   // sound runs in real time, but not faster
        {false, 2.0f, 0.0f, false}, {true, 2.0f, 1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "loop " << c.loop << " pitch " << c.pitch << " scale " << c.timeScale);
        // The scale is shared by the whole process, so it is set in each case and put back to 1
        // after the loop.
        Time::setTimeScale(c.timeScale);
        GameObject& obj = engine.scene().CreateGameObject("Shift");
        auto& a = obj.AddComponent<AudioSource>();
        // The source is already playing here; length, loop and pitch still count because they are
        // set before the first frame.
        a.clipLength = 1.5f;
        a.loop = c.loop;
        a.setPitch(c.pitch);
        // Ten steps of 0.1 s. At pitch 2 the clip needs 1.5 / 2 = 0.75 s and has ended, at pitch 1
        // it has 0.5 s left.
        for (int i = 0; i < 10; ++i) engine.Frame(0.1f);
        EXPECT_EQ(a.isPlaying(), c.playingAfterOneSecond);
        engine.scene().Destroy(obj);
    }
    Time::setTimeScale(1.0f);
}

TEST_F(AudioSourceTest, OnlyAnActiveEnabledSourcePlays) {
    auto& a = Quiet();
    a.setEnabled(false);
    a.Play();
    EXPECT_FALSE(a.isPlaying());
    a.setEnabled(true);
    a.Play();
    EXPECT_TRUE(a.isPlaying());
    go.SetActive(false);
    EXPECT_FALSE(a.isPlaying()) << "deactivation stops the sound";
    // The Play refused while the source was disabled is not counted.
    EXPECT_EQ(a.playCount(), 1);
}

}  // namespace
