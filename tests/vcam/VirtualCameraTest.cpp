// Which virtual camera is live, and how a camera follows and looks at its targets.

#include <cmath>
#include <functional>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"
#include "platform/vcam/VirtualCameraSystem.h"
#include "tests/vcam/VcamFixture.h"

namespace vcam_test {
namespace {

// Runs an engine frame by frame and checks which virtual camera the director reports as live,
// where cameras end up, and what the director shows. Each test builds its objects through the
// fixture, changes their fields between frames and reads the results after a frame, because
// choosing, following and aiming all happen there. Objects persist for the whole test, so loops
// that build a new camera for each case switch the previous camera and target off first.
class VirtualCameraTest : public VcamFixture {};

TEST_F(VirtualCameraTest, TheLiveCameraIsTheHighestPriorityThenTheLatestToBecomeACandidate) {
    CameraDirector& director = Director(0.0f);
    VirtualCamera& a = Camera("A");
    VirtualCamera& b = Camera("B");
    VirtualCamera& low = Camera("Low", {}, 5);
    // One change to the scene and the camera expected to be live one frame later, with null for
    // none.
    struct Step {
        const char* what;
        std::function<void()> act;
        VirtualCamera* live;
    };
    // The steps build on each other, so their order matters. When A is raised to 11 it ties with
    // Low, but a new priority does not make A a later candidate, so Low stays live until
    // Prioritize is called on A.
    const std::vector<Step> steps{
        {"three candidates: the later of the two at priority 10", [] {}, &b},
        {"the live one off: the other at its priority", [&] { b.gameObject().SetActive(false); }, &a},
        {"back on: latest again", [&] { b.gameObject().SetActive(true); }, &b},
        {"a disabled component is no candidate", [&] { b.setEnabled(false); }, &a},
        {"re-enabled", [&] { b.setEnabled(true); }, &b},
        {"priority is read every frame", [&] { low.priority = 11; }, &low},
        {"equal priority: the latest", [&] { a.priority = 11; }, &low},
        {"Prioritize makes a camera the latest", [&] { a.Prioritize(); }, &a},
        {"no candidates left",
         [&] {
             a.gameObject().SetActive(false);
             b.gameObject().SetActive(false);
             low.gameObject().SetActive(false);
         },
         nullptr},
    };
    for (const Step& s : steps) {
        s.act();
        Frame();
        EXPECT_EQ(director.liveCamera(), s.live) << s.what;
    }
}

TEST_F(VirtualCameraTest, AFollowOffsetIsMeasuredInTheBindingsAxes) {
    // Target pitched 30 degrees nose down and turned 90 degrees right: its forward is +X, tipped down.
    const Quaternion turned = Quaternion::Euler(30.0f, 90.0f, 0.0f);
    const Vector3 at{10.0f, 0.0f, 5.0f};
    const Vector3 offset{0.0f, 2.0f, -6.0f};
    struct Case {
        FollowBinding binding;
        Vector3 expected;
    };
    // With heading only, the 90 degree turn takes the offset (0, 2, -6) to (-6, 2, 0), and adding
    // the target's (10, 0, 5) gives (4, 2, 5). In world space the same offset gives (10, 2, -1).
    const Case cases[] = {
        {FollowBinding::WorldSpace, at + offset},
        {FollowBinding::LockToTarget, at + turned * offset},
        {FollowBinding::LockToTargetWithWorldUp, {4.0f, 2.0f, 5.0f}},  // heading only: behind is -X
    };
    for (const Case& c : cases) {
        // Each case needs a new camera, since only a first placement skips the damping of 5. A
        // reused one would still be on its way to the new position.
        GameObject& target = Object("Target", at);
        target.transform().setRotation(turned);
        VirtualCamera& cam = Camera("Cam");
        cam.follow = &target.transform();
        cam.body.binding = c.binding;
        cam.body.followOffset = offset;
        cam.body.damping = {5.0f, 5.0f, 5.0f};  // the first placement is not damped
        Frame();
        EXPECT_TRUE(VectorNear(cam.transform().position(), c.expected, 1e-4f)) << int(c.binding);
        EXPECT_TRUE(VectorNear(cam.pose().position, c.expected, 1e-4f));
        cam.gameObject().SetActive(false);
        target.SetActive(false);
    }
}

TEST_F(VirtualCameraTest, EachAxisClosesItsGapWithItsOwnTimeConstantAtAnyFrameRate) {
    // After one time constant e^-1 of a gap is left, after a quarter of one e^-0.25; no damping, none.
    const float expectedGap[] = {10.0f * std::exp(-1.0f), 0.0f, 10.0f * std::exp(-0.25f)};
    for (const float dt : {1.0f / 60.0f, 1.0f / 30.0f, 0.1f}) {
        GameObject& target = Object("Target");
        VirtualCamera& cam = Camera("Cam");
        cam.follow = &target.transform();
        cam.body.binding = FollowBinding::WorldSpace;
        cam.body.followOffset = Vector3::zero();
        cam.body.damping = {0.5f, 0.0f, 2.0f};
        frameTime = dt;
        // This frame places the camera on the target at the origin. Moving the target before it
        // would leave no gap to close, because the first placement is not damped.
        Frame();
        target.transform().setPosition({10.0f, 10.0f, 10.0f});
        // Half a second is 30, 15 or 5 frames. Rounding matters because the division may land just
        // under a whole number, and truncating would then lose a frame.
        Frames(int(std::lround(0.5f / dt)));
        const Vector3 gap = Vector3(10.0f, 10.0f, 10.0f) - cam.transform().position();
        EXPECT_NEAR(gap.x, expectedGap[0], 1e-3f) << "dt " << dt;
        EXPECT_NEAR(gap.y, expectedGap[1], 1e-5f) << "dt " << dt;
        EXPECT_NEAR(gap.z, expectedGap[2], 1e-3f) << "dt " << dt;
        cam.gameObject().SetActive(false);
        target.SetActive(false);
    }
}

TEST_F(VirtualCameraTest, ACameraLooksAtItsTargetPlusTheAimOffsetAndTurnsWithItsDamping) {
    GameObject& target = Object("Target", {0.0f, 0.0f, 10.0f});
    VirtualCamera& cam = Camera("Cam");
    cam.lookAt = &target.transform();
    cam.aim.offset = {0.0f, 10.0f, 0.0f};
    Frame();
    // The aim point is the target's (0, 0, 10) plus (0, 10, 0), seen from the origin, so the
    // camera looks 45 degrees upwards.
    EXPECT_TRUE(VectorNear(cam.transform().forward(), Vector3(0.0f, 1.0f, 1.0f).normalized()));
    EXPECT_TRUE(VectorNear(cam.transform().position(), Vector3::zero())) << "no follow target: it stays";

    // With aim damping of one second a sudden move of the target is turned through by 1 - e^-1 in a second.
    cam.aim.damping = 1.0f;
    cam.aim.offset = Vector3::zero();
    // The starting rotation is taken before the next frame, as both angles below are measured from
    // it.
    const Quaternion before = cam.transform().rotation();
    target.transform().setPosition({10.0f, 0.0f, 0.0f});
    Frames(60);
    // From the origin the target now lies along +X, so this is the whole turn. Dividing by it
    // leaves the fraction completed, about 0.63.
    const float full = Quaternion::Angle(before, Quaternion::LookRotation(Vector3::right()));
    const float turned = Quaternion::Angle(before, cam.transform().rotation());
    EXPECT_NEAR(turned / full, 1.0f - std::exp(-1.0f), 0.01f);
}

TEST_F(VirtualCameraTest, WithoutTargetsACameraKeepsItsTransformAndLens) {
    CameraDirector& director = Director();
    // The type is qualified because the fixture's Camera method hides the plain name here.
    platform::Camera& drawn = director.gameObject().AddComponent<platform::Camera>();
    VirtualCamera& cam = Camera("Cam", {1.0f, 2.0f, 3.0f});
    cam.transform().setRotation(Quaternion::Euler(0.0f, 45.0f, 0.0f));
    cam.lens.fieldOfView = 40.0f;
    Frame();
    // The director was made with a blend of half a second, yet it shows the first live camera's
    // exact pose after a single frame.
    EXPECT_TRUE(VectorNear(director.transform().position(), {1.0f, 2.0f, 3.0f}));
    EXPECT_TRUE(SameRotation(director.transform().rotation(), Quaternion::Euler(0.0f, 45.0f, 0.0f)));
    EXPECT_FLOAT_EQ(director.fieldOfView(), 40.0f);
    EXPECT_FLOAT_EQ(drawn.fieldOfView, 40.0f) << "the main camera draws with the live lens";
}

TEST_F(VirtualCameraTest, BadNumbersLeaveTheCameraWhereItWasWithOneWarning) {
    CameraDirector& director = Director();
    GameObject& target = Object("Target", {0.0f, 0.0f, 5.0f});
    VirtualCamera& cam = Camera("Cam", {0.0f, 1.0f, 0.0f});
    cam.follow = &target.transform();
    cam.body.followOffset = {0.0f, 1.0f, 0.0f};
    cam.lookAt = &target.transform();
    Frame();
    // The good position is (0, 1, 5), straight above the target, reached in one frame because the
    // first placement is undamped.
    const Vector3 good = cam.transform().position();
    cam.body.followOffset.y = std::nanf("");
    cam.lens.fieldOfView = INFINITY;
    Frames(3);
    EXPECT_EQ(cam.transform().position(), good);
    EXPECT_TRUE(director.transform().position().isFinite());
    EXPECT_TRUE(std::isfinite(director.fieldOfView()));
    // Two fields were bad for three frames, so a warning per field or per frame would raise this
    // count.
    EXPECT_EQ(Log::CountCaptured("VirtualCamera \"Cam\"", LogLevel::Warning), 1);

    // A lens beyond what a camera can draw is held within 1..179 degrees.
    cam.body.followOffset.y = 1.0f;
    for (const auto& [lens, shown] : {std::pair{0.0f, 1.0f}, {-20.0f, 1.0f}, {200.0f, 179.0f}, {75.0f, 75.0f}}) {
        cam.lens.fieldOfView = lens;
        Frame();
        EXPECT_FLOAT_EQ(director.fieldOfView(), shown) << lens;
    }
}

TEST_F(VirtualCameraTest, ADestroyedTargetOrCameraLeavesTheDirectorShowingWhatItLastShowed) {
    CameraDirector& director = Director(0.0f);
    GameObject& target = Object("Target", {0.0f, 0.0f, 5.0f});
    VirtualCamera& cam = Camera("Cam");
    // Both references point at one object, so destroying it has to clear the two of them.
    cam.follow = cam.lookAt = &target.transform();
    Frame();
    engine.scene().Destroy(target);
    Frames(2);
    // These are plain pointers, cleared by the guard that the fixture registers for the suite.
    // Without it they would dangle.
    EXPECT_EQ(cam.follow, nullptr);
    EXPECT_EQ(cam.lookAt, nullptr);
    // The position is copied before the camera goes, and cam must not be used after the next line.
    const Vector3 shown = director.transform().position();
    engine.scene().Destroy(cam.gameObject());
    Frames(2);
    EXPECT_EQ(director.liveCamera(), nullptr);
    // Exact equality holds because a director with no live camera does not move at all.
    EXPECT_EQ(director.transform().position(), shown);
}

}  // namespace
}  // namespace vcam_test
