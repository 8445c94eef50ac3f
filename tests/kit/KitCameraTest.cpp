// The kit's orbit camera and its switches: drags turn it only from its touch panel, the body camera's
// pitch limits apply from the next drag, a pinch needs exactly two fingers, the wheel zooms, the orbit
// places whichever camera is active, and the rider-off switch shows one of its two objects.

#include <string>

#include "kit/camera/RiderOffCamera.h"
#include "kit/camera/ThirdPersonCamera.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "tests/support/EngineScenario.h"

using namespace platform;

namespace {

// SetUp builds two cameras, a rider, a canvas and a target, and wires all but the target to one
// orbit component. The tests then feed it scripted fingers and wheel turns, step frames and
// compare its yaw, pitch and distance, or the place of the active camera. Script frames count from
// the call of Controls, so a frame run earlier does not shift them. Whether a finger is on the
// panel is told to the component directly, without any panel in the scene.
class KitCameraTest : public EngineScenario {
protected:
    void SetUp() override {
        // The base class goes first, before its engine's scene is used. The pointers kept below
        // refer to objects in that scene and own nothing.
        EngineScenario::SetUp();
        Scene& s = engine.scene();
        main = &s.CreateGameObject("Main Camera").AddComponent<Camera>();
        body = &s.CreateGameObject("BodyCam").AddComponent<Camera>();
        rider = &s.CreateGameObject("Rider");
        canvas = &s.CreateGameObject("Hud").AddComponent<Canvas>();
        // Not given to the orbit here: with no lookAt it only turns and zooms, and the placement
        // test assigns the target itself.
        target = &s.CreateGameObject("Chest").transform();
        target->setPosition({4, 1.5f, 10});
        orbit = &s.CreateGameObject("KitCamera").AddComponent<Tollan::ThirdPersonCamera>();
        orbit->mainCamera = main;
        orbit->bodyCam = body;
        orbit->Rider = rider;
        orbit->canvas = canvas;
    }

    Camera* main = nullptr;
    Camera* body = nullptr;
    GameObject* rider = nullptr;
    Canvas* canvas = nullptr;
    Transform* target = nullptr;
    Tollan::ThirdPersonCamera* orbit = nullptr;
};

// The yaw and pitch are the angles expected after the drag, in degrees, not the amounts turned.
struct DragCase {
    const char* name;
    bool onPanel;
    float yaw, pitch;
};

class DragTest : public KitCameraTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragTest, AFingerDraggedOnThePanelTurnsTheCamera) {
    // The finger lands in frame 0, moves in frame 1 and reports the same place again in frame 2,
    // which would show up if the total offset were added in each frame.
    Controls("0 touch_down 0 100 100\n1 touch_move 0 150 120\n2 touch_move 0 150 120\n");
    Frame();
    orbit->SetTouchingPanel(GetParam().onPanel);
    Frames(2);
    // 50 pixels right and 20 up at 0.2 degrees a pixel; the resting finger turns nothing.
    EXPECT_FLOAT_EQ(orbit->yaw(), GetParam().yaw);
    EXPECT_FLOAT_EQ(orbit->pitch(), GetParam().pitch);
}

INSTANTIATE_TEST_SUITE_P(Table, DragTest,
                         ::testing::Values(DragCase{"OnThePanel", true, 10, 11}, DragCase{"OnAButton", false, 0, 15}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(KitCameraTest, TheBodyCameraHidesTheRiderAndItsPitchLimitsApplyFromTheNextDrag) {
    Frame();
    EXPECT_TRUE(main->gameObject().activeSelf());
    EXPECT_FALSE(body->gameObject().activeSelf());
    EXPECT_EQ(canvas->worldCamera, main);
    // 150 pixels down: the pitch rises by 30 to 45.
    Controls("0 touch_down 0 100 300\n1 touch_move 0 100 150\n2 touch_move 0 100 149\n");
    orbit->SetTouchingPanel(true);
    Frames(2);
    ASSERT_FLOAT_EQ(orbit->pitch(), 45);
    // The switch is checked before another frame runs, so objects and canvas must change within
    // the call.
    orbit->ToggleCamera();
    EXPECT_FALSE(main->gameObject().activeSelf());
    EXPECT_FALSE(rider->activeSelf());
    EXPECT_TRUE(body->gameObject().activeSelf());
    EXPECT_EQ(canvas->worldCamera, body);
    EXPECT_EQ(orbit->activeCamera(), &body->transform());
    EXPECT_FLOAT_EQ(orbit->pitch(), 45) << "kept until the next drag";
    // This frame plays the last move, one pixel down. It would take the pitch to 45.2, and the
    // body camera's upper limit cuts that to 10.
    Frame();
    EXPECT_FLOAT_EQ(orbit->pitch(), 10) << "the next drag limits it to the body camera's range";
    orbit->ToggleCamera();
    EXPECT_TRUE(rider->activeSelf());
    EXPECT_EQ(canvas->worldCamera, main);
}

struct PinchCase {
    const char* name;
    const char* fingers;  // the touches of frame 0
    float distance;
};

class PinchTest : public KitCameraTest, public ::testing::WithParamInterface<PinchCase> {};

// Two fingers 100 pixels apart spread to 200: the camera comes 10 m x 0.1 closer, to the nearest zoom.
TEST_P(PinchTest, APinchNeedsExactlyTwoFingers) {
    // Between the two ends of the zoom, so that a change in either direction can be seen.
    orbit->distance = 8;
    Controls(std::string(GetParam().fingers) + "1 touch_move 0 50 100\n1 touch_move 1 250 100\n");
    Frames(2);
    EXPECT_FLOAT_EQ(orbit->distance, GetParam().distance);
}

// Spreading from 100 to 200 asks for 8 - 10 = -2 and stops at 2. Fingers 220 apart that end at 200
// move the camera out by 20 x 0.1, from 8 to 10. The third finger leaves the distance at 8,
// although the first two move just as in the first row.
INSTANTIATE_TEST_SUITE_P(
    Table, PinchTest,
    ::testing::Values(PinchCase{"TwoFingers", "0 touch_down 0 100 100\n0 touch_down 1 200 100\n", 2},
                      PinchCase{"ThreeFingers",
                                "0 touch_down 0 100 100\n0 touch_down 1 200 100\n0 touch_down 2 600 300\n", 8},
                      PinchCase{"PinchedTogether", "0 touch_down 0 40 100\n0 touch_down 1 260 100\n", 10}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(KitCameraTest, TheWheelZoomsWithinItsRange) {
    // The distance starts at 5: two notches in frame 1 make it 3, and twenty the other way would
    // make it 23, which is held at maxDistance.
    Controls("1 scroll 2\n2 scroll -20\n");
    Frames(2);
    EXPECT_FLOAT_EQ(orbit->distance, 3);
    Frame();
    EXPECT_FLOAT_EQ(orbit->distance, orbit->maxDistance);
}

TEST_F(KitCameraTest, TheOrbitPlacesTheActiveCameraAroundLookAtOnlyWhenThereIsOne) {
    main->transform().setPosition({1, 2, 3});
    Frame();
    EXPECT_EQ(main->transform().position(), (Vector3{1, 2, 3})) << "without a lookAt the camera stays";
    orbit->lookAt = target;
    Frame();
    // Yaw 0, pitch 15 and distance 5 are the start values. They put the camera about 4.83 behind
    // the target and 1.29 above it, near (4, 2.79, 5.17).
    const Vector3 expected = target->position() + Quaternion::Euler(15, 0, 0) * Vector3{0, 0, -5};
    EXPECT_LT(Vector3::Distance(main->transform().position(), expected), 1e-4f);
    // A product above 0.9999 means that the view is less than one degree off the target.
    EXPECT_GT(Vector3::Dot(main->transform().forward(), Vector3::Normalize(target->position() - expected)), 0.9999f);
    // The body camera lands on the same point although its pitch ends at 10, because no drag has
    // come since to limit the 15 degrees.
    orbit->ToggleCamera();
    Frame();
    EXPECT_LT(Vector3::Distance(body->transform().position(), expected), 1e-4f) << "the body camera orbits too";
}

TEST_F(KitCameraTest, TheRiderOffSwitchShowsOneOfItsTwoObjects) {
    auto& off = engine.scene().CreateGameObject("Switch").AddComponent<Tollan::RiderOffCamera>();
    off.object1 = &engine.scene().CreateGameObject("RiderOffCam");
    off.object2 = &engine.scene().CreateGameObject("RiderOffButton");
    off.ActivateObject1();
    EXPECT_TRUE(off.object1->activeSelf());
    EXPECT_FALSE(off.object2->activeSelf());
    off.ActivateObject2();
    EXPECT_FALSE(off.object1->activeSelf());
    EXPECT_TRUE(off.object2->activeSelf());
    // The second object is showing at this point, so finding it hidden afterwards proves that the
    // call still did its other half.
    off.object1 = nullptr;
    off.ActivateObject1();  // an empty side is passed over
    EXPECT_FALSE(off.object2->activeSelf());
}

}  // namespace
