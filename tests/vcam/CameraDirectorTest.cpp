// The director on the main camera: cuts to the first camera, blends between later ones over the time
// it is given.

#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/scene/Transform.h"
#include "tests/vcam/VcamFixture.h"

namespace vcam_test {
namespace {

// Steps virtual cameras frame by frame and compares the director's transform and lens with the
// expected blend. The first camera is taken at once; a later one, brought in by creation,
// Prioritize or activation, starts a blend from what is shown. The blend tests therefore run at
// least one frame with a single active camera before switching.
class CameraDirectorTest : public VcamFixture {};

TEST_F(CameraDirectorTest, ABlendTakesTheTimeItIsGivenEasedAtBothEnds) {
    const Vector3 from{0.0f, 0.0f, 0.0f}, to{10.0f, 0.0f, 0.0f};
    for (const float blend : {0.0f, 0.25f, 1.0f, 2.5f}) {
        CameraDirector& director = Director(blend);
        VirtualCamera& a = Camera("A", from);
        a.lens.fieldOfView = 50.0f;
        Frame();
        EXPECT_EQ(director.transform().position(), from) << "the first camera is a cut";
        EXPECT_FALSE(director.isBlending());

        VirtualCamera& b = Camera("B", to);
        b.lens.fieldOfView = 70.0f;
        // The small subtraction keeps a quotient such as 60.00001 from rounding up to 61. A blend
        // of 0 gives 0 frames, so the loop, which divides by blend, is skipped and the single
        // Frame after it must already arrive.
        const int frames = int(std::ceil(blend / kFrame - 1e-4f));
        for (int f = 1; f < frames; ++f) {
            Frame();
            const float t = float(f) * kFrame / blend;
            // At t = 0.25 this gives 0.0625 * 2.5 = 0.15625, so x is 1.5625 and the field of view
            // 53.125.
            const float eased = Mathf::SmoothStep(0.0f, 1.0f, t);
            ASSERT_TRUE(director.isBlending()) << blend << " s, frame " << f;
            ASSERT_NEAR(director.blendProgress(), t, 1e-4f);
            ASSERT_NEAR(director.transform().position().x, 10.0f * eased, 1e-3f) << blend << " s, frame " << f;
            ASSERT_NEAR(director.fieldOfView(), 50.0f + 20.0f * eased, 1e-3f);
        }
        Frame();
        EXPECT_FALSE(director.isBlending()) << blend;
        EXPECT_EQ(director.transform().position(), to) << blend;
        EXPECT_FLOAT_EQ(director.fieldOfView(), 70.0f);
        // Clears the scene so that the next round's new director again starts with a cut.
        for (GameObject* go : {&director.gameObject(), &a.gameObject(), &b.gameObject()}) engine.scene().Destroy(*go);
        Frame();
    }
}

TEST_F(CameraDirectorTest, ASwitchDuringABlendStartsFromWhatIsShownWithoutAJump) {
    CameraDirector& director = Director(1.0f);
    VirtualCamera& a = Camera("A", {0.0f, 0.0f, 0.0f});
    Frame();
    VirtualCamera& b = Camera("B", {10.0f, 0.0f, 0.0f});
    Frames(30);
    const float halfway = director.transform().position().x;
    ASSERT_NEAR(halfway, 5.0f, 0.1f);
    a.Prioritize();
    Frame();
    // One frame is about a sixtieth of the blend: eased, it moves about 0.004 of the 5 units,
    // where a linear start would move 0.08 and fail.
    EXPECT_NEAR(director.transform().position().x, halfway, 0.01f) << "eased from the shown pose";
    EXPECT_EQ(director.liveCamera(), &a);
    Frames(60);
    EXPECT_EQ(director.transform().position(), a.pose().position);
    (void)b;
}

TEST_F(CameraDirectorTest, ABlendBehindAMovingTargetTravelsWithIt) {
    // Two chase cameras behind a target at 30 m/s: a start frozen in the world would fall 15 m behind
    // during a half-second blend; anchored to the target it stays between the two.
    GameObject& target = Object("Target");
    CameraDirector& director = Director(0.5f);
    VirtualCamera& near = Camera("Near");
    VirtualCamera& far = Camera("Far");
    for (VirtualCamera* c : {&near, &far}) {
        c->follow = c->lookAt = &target.transform();
        // Without damping each camera keeps exactly to its offset, so any lag measured comes from
        // the blend.
        c->body.damping = Vector3::zero();
    }
    near.body.followOffset = {0.0f, 2.0f, -4.0f};
    far.body.followOffset = {0.0f, 3.0f, -9.0f};
    // Only Near may be live at first, so that the later swap starts a blend.
    far.gameObject().SetActive(false);
    auto ride = [&] { target.transform().setPosition(target.transform().position() + Vector3(0, 0, 30.0f * kFrame)); };
    for (int i = 0; i < 10; ++i) {
        ride();
        Frame();
    }
    near.gameObject().SetActive(false);
    far.gameObject().SetActive(true);
    float farthest = 0.0f;
    // Forty frames outlast the half-second blend, so the last check sees Far's pose alone.
    for (int i = 0; i < 40; ++i) {
        ride();
        Frame();
        farthest =
            std::fmax(farthest, Vector3::Distance(director.transform().position(), target.transform().position()));
    }
    // Far's own distance, the root of 9 + 81 or about 9.49 m, is the limit.
    EXPECT_LE(farthest, far.body.followOffset.magnitude() + 0.01f);
    EXPECT_TRUE(
        VectorNear(director.transform().position(), target.transform().position() + far.body.followOffset, 1e-3f));
}

TEST_F(CameraDirectorTest, WithoutCandidatesTheDirectorLeavesItsCameraAlone) {
    CameraDirector& director = Director();
    // Set by hand and compared exactly, so even a slight write by the director would show.
    director.transform().setPosition({1.0f, 2.0f, 3.0f});
    Frames(3);
    EXPECT_EQ(director.transform().position(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(director.liveCamera(), nullptr);
}

}  // namespace
}  // namespace vcam_test
