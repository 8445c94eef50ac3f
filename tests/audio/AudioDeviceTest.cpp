/*
 * Plays sources through an engine with a sound device and measures the samples rendered: their
 * main frequency, peak level and loudness in each channel. Several tests make a change, let a
 * short Run pass unmeasured so that it takes effect, and then measure the next stretch. The last
 * two compare a source that has a device with one that has none, and ask for a device that does
 * not exist.
 */
#include "platform/audio/AudioDevice.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/audio/AudioListener.h"
#include "platform/audio/GeneratedClips.h"
#include "platform/scene/Transform.h"
#include "tests/audio/LoopbackFixture.h"

using namespace platform;

namespace {

using AudioDeviceTest = audio_test::LoopbackFixture;

// The note is 80 Hz at pitch 1, so 40, 80 and 160 Hz are expected. The tolerance grows with the
// pitch, from 1.5 to 6 Hz.
TEST_F(AudioDeviceTest, TheEngineNoteRisesWithThePitch) {
    AudioSource& engineSound = Source(GeneratedClips::kEngine);
    const float pitches[] = {0.5f, 1.0f, 2.0f};  // the bike's default pitch range
    for (float pitch : pitches) {
        engineSound.setPitch(pitch);
        Run(0.1f);  // the new rate settles in
        EXPECT_NEAR(DominantFrequency(Run(0.5f)), 80.0 * pitch, 3.0 * pitch) << "pitch " << pitch;
    }
}

TEST_F(AudioDeviceTest, SilentWhenMutedQuietStoppedOrStill) {
    // A plain function pointer is enough because none of the lambdas captures anything.
    struct Case {
        const char* what;
        void (*change)(AudioSource&);
    };
    const Case cases[] = {
        {"muted", [](AudioSource& s) { s.mute = true; }},
        {"volume 0", [](AudioSource& s) { s.setVolume(0.0f); }},
        {"stopped", [](AudioSource& s) { s.Stop(); }},
        {"disabled", [](AudioSource& s) { s.setEnabled(false); }},
        {"object inactive", [](AudioSource& s) { s.gameObject().SetActive(false); }},
        {"pitch 0", [](AudioSource& s) { s.setPitch(0.0f); }},
        {"pitch not a number", [](AudioSource& s) { s.setPitch(std::numeric_limits<float>::quiet_NaN()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioSource& s = Source(GeneratedClips::kEngine);
        // Proves the source can be heard first, so that the silence measured later is due to the
        // change.
        EXPECT_GT(Peak(Run(0.2f)), 0.05f) << "plays before the change";
        c.change(s);
        // This stretch may still hold the end of the sound and is dropped; after it the output
        // must be exactly zero.
        Run(0.05f);
        EXPECT_EQ(Peak(Run(0.3f)), 0.0f);
        // The source is removed so that the next case hears just its own, and the extra Run lets
        // the removal take effect. s must not be used after this.
        engine.scene().Destroy(s.gameObject());
        Run(0.05f);
    }
}

TEST_F(AudioDeviceTest, AOneShotClipEndsWithTheSourceAndPlayOneShotLeavesItStopped) {
    AudioSource& shift = Source(GeneratedClips::kGearShift, {}, false);
    shift.clipLength = 0.4f;
    EXPECT_GT(Peak(Run(0.2f)), 0.05f);
    // 0.2 + 0.3 = 0.5 s have now passed, beyond the 0.4 s clip.
    Run(0.3f);
    EXPECT_FALSE(shift.isPlaying());
    EXPECT_EQ(Peak(Run(0.2f)), 0.0f);

    shift.PlayOneShot();
    EXPECT_GT(Peak(Run(0.2f)), 0.05f);
    // The one-shot is heard while isPlaying stays false: it sounds beside the source's own
    // playback and does not start it.
    EXPECT_FALSE(shift.isPlaying());
    Run(0.3f);
    EXPECT_EQ(Peak(Run(0.2f)), 0.0f) << "a one-shot plays its clip once";
}

// The second Play comes at 0.3 s. Without a restart the 0.4 s clip would be over at 0.6 s, where
// the checks are made; restarted, it is only 0.3 s in.
TEST_F(AudioDeviceTest, PlayRestartsAClipThatIsStillPlaying) {
    AudioSource& shift = Source(GeneratedClips::kGearShift, {}, false);
    shift.clipLength = 0.4f;
    Run(0.3f);
    shift.Play();
    Run(0.3f);
    EXPECT_TRUE(shift.isPlaying());
    EXPECT_GT(Peak(Run(0.05f)), 0.001f) << "heard 0.3 s after the second Play, past the first one's end";
}

TEST_F(AudioDeviceTest, SoundsComeFromTheirPlaceAroundTheListener) {
    GameObject& camera = engine.scene().CreateGameObject("Camera");
    camera.AddComponent<AudioListener>();
    Source(GeneratedClips::kSkid, {8.0f, 0.0f, 0.0f});  // to the right of a listener facing +Z

    std::vector<float> facingForward = Run(0.5f);
    // Channel 0 is the left and channel 1 the right.
    EXPECT_GT(Rms(facingForward, 1), 2.0 * Rms(facingForward, 0)) << "right louder than left";

    camera.transform().setRotation(Quaternion::Euler(0.0f, 180.0f, 0.0f));
    Run(0.1f);
    std::vector<float> turned = Run(0.5f);
    EXPECT_GT(Rms(turned, 0), 2.0 * Rms(turned, 1)) << "turned round, the sound is on the left";

    // Puts the listener 208 units from the sound instead of 8.
    camera.transform().setPosition({-200.0f, 0.0f, 0.0f});
    Run(0.1f);
    // Each Run moves the sound on, so the two channels are measured over successive half seconds.
    // Together they must stay below a fifth of the near level.
    EXPECT_LT(Rms(Run(0.5f), 0) + Rms(Run(0.5f), 1), 0.2 * (Rms(turned, 0) + Rms(turned, 1)))
        << "far away, it is quieter";
}

TEST_F(AudioDeviceTest, EverythingAtFullVolumeNeverClips) {
    // Three clips four times over, plus the gear shift, make 13 sources at once. The lower bound
    // below keeps a silent mix from passing.
    for (const char* clip : {GeneratedClips::kEngine, GeneratedClips::kSkid, GeneratedClips::kNitrous})
        for (int i = 0; i < 4; ++i) Source(clip);
    AudioSource& shift = Source(GeneratedClips::kGearShift, {}, false);
    shift.clipLength = 0.4f;
    const std::vector<float> out = Run(1.0f);
    EXPECT_GT(Peak(out), 0.3f);
    EXPECT_LE(Peak(out), 1.0f);
}

TEST_F(AudioDeviceTest, AnUnknownClipIsReportedOnceAndPlaysSilence) {
    Log::BeginCapture();
    AudioSource& s = Source("trumpet");
    const std::vector<float> out = Run(0.3f);
    Log::EndCapture();
    EXPECT_EQ(Peak(out), 0.0f);
    // The missing clip affects what is heard but not the state: the source still counts as
    // playing. The warning comes once although many frames are rendered.
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(Log::CountCaptured("no clip named 'trumpet'", LogLevel::Warning), 1);
}

// Both engines take the same steps, and after each frame the playing flag, position and play count
// must be equal. Game code can then rely on these values whether or not there is sound.
TEST_F(AudioDeviceTest, SourcesKeepTheStateTheyHaveWithoutADevice) {
    // The same script of calls on a source with a device and on one in an engine without.
    struct Step {
        int frame;
        void (*act)(AudioSource&);
    };
    const Step script[] = {
        {5, [](AudioSource& s) { s.setPitch(2.0f); }},
        {20, [](AudioSource& s) { s.Stop(); }},
        {25, [](AudioSource& s) { s.Play(); }},
        {30, [](AudioSource& s) { s.PlayOneShot(); }},
        {40, [](AudioSource& s) { s.gameObject().SetActive(false); }},
        {45, [](AudioSource& s) { s.gameObject().SetActive(true); }},
    };
    Engine bare;
    auto build = [](Engine& e) -> AudioSource& {
        GameObject& go = e.scene().CreateGameObject("Shift");
        // The object stays inactive while the clip and its length are set; a source added to an
        // active object starts at once, before they are in place.
        go.SetActive(false);
        auto& s = go.AddComponent<AudioSource>();
        s.clip = GeneratedClips::kGearShift;
        s.clipLength = 0.4f;
        go.SetActive(true);
        return s;
    };
    AudioSource& heard = build(engine);
    AudioSource& silent = build(bare);
    // A sixtieth of a second of samples for two channels.
    std::vector<float> buffer(std::size_t(kRate / 60 * 2));
    // 70 frames leave 25 after the last step at frame 45, so the restarted clip is followed to its
    // end as well.
    for (int frame = 0; frame < 70; ++frame) {
        for (const Step& step : script)
            if (step.frame == frame) {
                step.act(heard);
                step.act(silent);
            }
        engine.Frame(kDt);
        device->Render(buffer);
        bare.Frame(kDt);
        ASSERT_EQ(heard.isPlaying(), silent.isPlaying()) << "frame " << frame;
        ASSERT_EQ(heard.time(), silent.time()) << "frame " << frame;
        ASSERT_EQ(heard.playCount(), silent.playCount()) << "frame " << frame;
    }
}

TEST(AudioDeviceOpenTest, WithoutASoundDeviceOneInformationLineAndNoDevice) {
    Log::SetStderrEnabled(false);
    Log::BeginCapture();
    const std::unique_ptr<AudioDevice> device = AudioDevice::Open("no such sound card");
    const std::vector<LogLine> lines = Log::EndCapture();
    // Switched back on before the checks, since a failed ASSERT leaves the test early and would
    // keep the log quiet for later tests.
    Log::SetStderrEnabled(true);
    EXPECT_EQ(device, nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Info);
    EXPECT_NE(lines[0].message.find("without sound"), std::string::npos) << lines[0].message;
}

}  // namespace
