// Perlin noise and the noise channel a virtual camera shakes with.

#include <cmath>

#include "platform/vcam/PerlinNoise.h"
#include "tests/vcam/VcamFixture.h"

namespace vcam_test {
namespace {

// Tests the noise at three levels. The static sampler is walked along one whole period, then
// components with hand-advanced clocks are compared with each other, and finally a live camera is
// run through engine frames to see what reaches the director. The middle tests rely on a split the
// component keeps: advancing moves its clock by the frequency gain, while sampling reads the
// offset at that clock and applies the amplitude gain.
TEST(PerlinNoiseTest, IsZeroOnTheLatticeSmoothBetweenBoundedAndRepeatsEvery256) {
    float lo = 0.0f, hi = 0.0f, biggestStep = 0.0f;
    float previous = PerlinNoise::Sample(0.0);
    for (int i = 1; i <= 256 * 100; ++i) {
        // Computed from the index, so rounding does not pile up over 25600 steps and every
        // hundredth sample lands on a whole number.
        const double x = i * 0.01;
        const float v = PerlinNoise::Sample(x);
        lo = std::fmin(lo, v);
        hi = std::fmax(hi, v);
        biggestStep = std::fmax(biggestStep, std::fabs(v - previous));
        previous = v;
        if (i % 100 == 0) {
            EXPECT_NEAR(v, 0.0f, 1e-5f) << x;
        }
        // A thousand periods further on. The sum has to stay a double: near 256000 neighbouring
        // floats are about 0.016 apart, coarser than the step of 0.01.
        EXPECT_NEAR(v, PerlinNoise::Sample(x + 256.0 * 1000.0), 1e-4f) << x;
    }
    EXPECT_GE(lo, -1.0f);
    EXPECT_LE(hi, 1.0f);
    // The bounds above would also pass for a sampler that returned nothing but zero.
    EXPECT_LT(lo, -0.3f) << "it wanders both ways";
    EXPECT_GT(hi, 0.3f);
    EXPECT_LT(biggestStep, 0.05f) << "no jumps at a step of 0.01";
    EXPECT_EQ(PerlinNoise::Sample(NAN), 0.0f);
}

class CameraNoiseTest : public VcamFixture {
protected:
    CameraNoise& Noise(int seed = 0) {
        CameraNoise& n = Object("Noise").AddComponent<CameraNoise>();
        n.seed = seed;
        return n;
    }
    // Returns the second of the two outputs and drops the first, so comparisons made through this
    // helper cover the second alone.
    static Vector3 Offset(const CameraNoise& n) {
        Vector3 p, r;
        n.Sample(p, r);
        return r;
    }
};

TEST_F(CameraNoiseTest, TheAmplitudeGainScalesAndTheFrequencyGainPacesTheNoise) {
    CameraNoise& n = Noise();
    n.Advance(1.3f);
    const Vector3 at1 = Offset(n);
    // With an offset near zero the scaling check below would pass whatever the gain did.
    ASSERT_GT(at1.magnitude(), 0.01f);
    n.amplitudeGain = 2.5f;
    EXPECT_TRUE(VectorNear(Offset(n), at1 * 2.5f));
    n.amplitudeGain = 0.0f;
    EXPECT_EQ(Offset(n), Vector3::zero());

    // Twice the frequency gain covers the same noise in half the time; a gain of 0 stops the clock.
    CameraNoise& fast = Noise();
    fast.frequencyGain = 2.0f;
    fast.Advance(0.65f);
    EXPECT_NEAR(fast.noiseTime(), 1.3, 1e-6);
    fast.frequencyGain = 0.0f;
    // Ten seconds at gain 0 add nothing, so the clock still reads 0.65 * 2 = 1.3, where the first
    // component with the same seed stands.
    fast.Advance(10.0f);
    EXPECT_TRUE(VectorNear(Offset(fast), at1));

    // A change of pace does not jump: the clock carries on from where it was.
    fast.frequencyGain = 3.0f;
    // The clock gains 3 * 0.0001. If it were total elapsed time times the current gain, it would
    // leap from 1.3 to about 32.
    fast.Advance(1e-4f);
    EXPECT_TRUE(VectorNear(Offset(fast), at1, 0.01f));
}

TEST_F(CameraNoiseTest, TheSameSeedShakesTheSameAndAnotherSeedDifferently) {
    CameraNoise& a = Noise(3);
    CameraNoise& b = Noise(3);
    CameraNoise& c = Noise(4);
    for (int i = 0; i < 5; ++i) {
        for (CameraNoise* n : {&a, &b, &c}) n->Advance(0.37f);
        EXPECT_EQ(Offset(a), Offset(b));
        EXPECT_GT((Offset(a) - Offset(c)).magnitude(), 1e-4f);
    }
}

TEST_F(CameraNoiseTest, TheLiveCameraShowsItsNoiseOnTopOfItsPlacementOnlyWhileGainsAreUp) {
    CameraDirector& director = Director();
    VirtualCamera& cam = Camera("Cam", {0.0f, 1.0f, -5.0f});
    CameraNoise& noise = cam.gameObject().AddComponent<CameraNoise>();
    EXPECT_EQ(cam.noise(), &noise);
    noise.amplitudeGain = 0.0f;
    noise.frequencyGain = 0.0f;
    for (int i = 0; i < 10; ++i) {
        Frame();
        ASSERT_EQ(director.transform().position(), Vector3(0.0f, 1.0f, -5.0f));
        ASSERT_TRUE(SameRotation(director.transform().rotation(), Quaternion::identity()));
    }
    noise.amplitudeGain = 1.0f;
    noise.frequencyGain = 1.0f;
    float moved = 0.0f, turned = 0.0f;
    for (int i = 0; i < 120; ++i) {
        Frame();
        // Keeps the largest deviation over two seconds, because noise swings through zero and any
        // single frame may show almost none.
        moved = std::fmax(moved, Vector3::Distance(director.transform().position(), {0.0f, 1.0f, -5.0f}));
        turned = std::fmax(turned, Quaternion::Angle(director.transform().rotation(), Quaternion::identity()));
    }
    EXPECT_GT(moved, 0.001f);
    EXPECT_GT(turned, 0.05f);
    EXPECT_LT(turned, 2.0f) << "the default profile is a gentle sway";
    EXPECT_EQ(cam.transform().position(), Vector3(0.0f, 1.0f, -5.0f)) << "noise never moves the camera itself";
}

}  // namespace
}  // namespace vcam_test
