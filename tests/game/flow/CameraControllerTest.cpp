// The touch orbit cameras of the ride and the menu: drags, pinches, fingers on buttons, start-up.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "game/flow/CameraController.h"
#include "game/flow/CameraControllerMenu.h"
#include "platform/core/Log.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "tests/core/CoreExpect.h"

namespace {

using namespace platform;
using pelmora_test::VectorNear;

// One simulated step at 60 frames a second. Frames passes this value to the engine, and the pinch
// test uses it again to work out how far the distance should ease, so both must share the
// constant.
constexpr float kFrame = 1.0f / 60.0f;

// A player at the origin, a 200-pixel button in the screen's bottom-left corner, and an orbit camera
// of type T on the main camera; touches come from an input script.
class OrbitCameraTest : public ::testing::Test {
protected:
    void SetUp() override { Log::BeginCapture(); }
    void TearDown() override { Log::EndCapture(); }

    // Builds a whole engine around one script and returns the camera component. The result and the
    // player pointer belong to the scene inside that engine, so a reference from an earlier call
    // is dead once Start runs again. The player is assigned before any frame has run, so the
    // camera has its target from its first update.
    template <typename T = CameraController> T& Start(const std::string& script, Vector3 cameraEuler = {}) {
        // The explicit reset destroys the old engine before the next one is built. The assignment
        // below alone would construct the new engine first and have two alive at once.
        engine.reset();  // a fresh engine per table row
        engine = std::make_unique<Engine>();
        std::string error;
        auto parsed = InputScript::Parse(script, "orbit.input", error);
        EXPECT_TRUE(parsed) << error;
        engine->AddSystem(std::make_unique<InputSystem>(std::move(*parsed)));
        engine->AddSystem(std::make_unique<UiSystem>());
        Scene& scene = engine->scene();
        GameObject& canvas = scene.CreateGameObject("Canvas");
        canvas.AddComponent<Canvas>().scaleMode = CanvasScaleMode::ConstantPixelSize;
        canvas.AddComponent<UiRect>();
        GameObject& button = scene.CreateGameObject("Button", &canvas.transform());
        UiRect& r = button.AddComponent<UiRect>();
        // With anchors and pivot at the corner, the button covers x and y from 0 to 200. A touch
        // at (100, 100) or (150, 150) is on it, and one at (600, 400) is clear of it.
        r.anchorMin = r.anchorMax = r.pivot = {0.0f, 0.0f};
        r.sizeDelta = {200.0f, 200.0f};
        button.AddComponent<Image>();
        player = &scene.CreateGameObject("Player").transform();
        GameObject& camera = scene.CreateGameObject("Main Camera");
        // A place that is not on the orbit, so a test can tell whether the camera has been moved.
        // The test without a player expects exactly this position to survive.
        camera.transform().setPosition({3.0f, 1.0f, -2.0f});
        camera.transform().setEulerAngles(cameraEuler);
        T& orbit = camera.AddComponent<T>();
        orbit.player = player;
        return orbit;
    }
    // Script frames count from 0, so the first Frames(2) after Start plays the events of frames 0
    // and 1, and a later call carries on from frame 2.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(kFrame);
    }

    std::unique_ptr<Engine> engine;
    Transform* player = nullptr;
};

// The pivot sits 2 above the player and the camera 5 behind it along z. With the player moved to
// (10, 0, 4) that gives (10, 0 + 2, 4 - 5), which is (10, 2, -1).
TEST_F(OrbitCameraTest, TheRideCameraStartsLevelBehindThePivotLookingAlongZ) {
    CameraController& orbit = Start("");
    Frames(1);
    EXPECT_TRUE(VectorNear(orbit.transform().position(), {0.0f, 2.0f, -5.0f}));
    EXPECT_TRUE(VectorNear(orbit.transform().forward(), Vector3::forward()));
    player->setPosition({10.0f, 0.0f, 4.0f});
    Frames(1);
    EXPECT_TRUE(VectorNear(orbit.transform().position(), {10.0f, 2.0f, -1.0f})) << "it follows the player";
}

TEST_F(OrbitCameraTest, TheMenuCameraStartsFromItsOwnAnglesAndMovesOntoItsOrbit) {
    struct Row {
        Vector3 euler;
        float pitch, yaw;
    };
    // Tilted 10 degrees up reads back as 350 and is kept as -10.
    const Row rows[] = {{{20.0f, 90.0f, 0.0f}, 20.0f, 90.0f}, {{350.0f, 200.0f, 0.0f}, -10.0f, 200.0f}};
    for (const Row& r : rows) {
        CameraControllerMenu& orbit = Start<CameraControllerMenu>("", r.euler);
        // The direction the camera was given in the scene. Taking over the angles must leave it
        // unchanged while the position jumps to the orbit.
        const Vector3 facing = Quaternion::Euler(r.euler) * Vector3::forward();
        Frames(1);
        EXPECT_NEAR(orbit.pitch(), r.pitch, 1e-3f);
        EXPECT_NEAR(orbit.yaw(), r.yaw, 1e-3f);
        EXPECT_TRUE(VectorNear(orbit.transform().forward(), facing, 1e-4f)) << "the view keeps its direction";
        // The camera lies 5 back from the pivot along its view. For the first row the view is
        // about (0.94, -0.34, 0), which puts the camera near (-4.70, 3.71, 0).
        EXPECT_TRUE(VectorNear(orbit.transform().position(), Vector3(0.0f, 2.0f, 0.0f) - facing * 5.0f, 1e-4f));
    }
}

// Ten pixels downward add 1 degree, so -10 becomes -9. Had the start angle been kept as 350, the
// first drag would clamp it to the upper pitch limit and the view would jump.
TEST_F(OrbitCameraTest, AFirstDragFromATiltedUpMenuCameraMovesFromThereInsteadOfJumpingToALimit) {
    CameraControllerMenu& orbit =
        Start<CameraControllerMenu>("1 touch_down 0 600 400\n2 touch_move 0 600 390\n", {350.0f, 0.0f, 0.0f});
    Frames(3);
    EXPECT_NEAR(orbit.pitch(), -9.0f, 1e-4f);
}

TEST_F(OrbitCameraTest, DragsTurnTheViewWithinThePitchLimitsAndTheYawWithoutBound) {
    struct Row {
        const char* what;
        float dx, dy;  // per moved frame, three frames
        float pitch, yaw;
    };
    // A drag turns the view 0.1 degree per pixel. Three moves of -50 give 15 degrees of pitch;
    // three of -250 would give 75 and stop at 60; three of 134 would give -40.2 and stop at -30.
    // Three of 1500 give 450 degrees of yaw, which is neither clamped nor wrapped.
    const Row rows[] = {
        {"down drags raise the pitch", 0, -50, 15, 0},
        {"toward 75 stops at 60", 0, -250, 60, 0},
        {"toward -40 stops at -30", 0, 134, -30, 0},
        {"yaw accumulates past a full turn", 1500, 0, 0, 450},
    };
    for (const Row& r : rows) {
        // Script positions are absolute, so each move adds another multiple of the row's step to
        // the starting point. Finger 3 is used so that the result cannot depend on the finger
        // having id 0.
        const std::string script =
            "1 touch_down 3 600 400\n"
            "2 touch_move 3 " +
            std::to_string(600 + r.dx) + " " + std::to_string(400 + r.dy) +
            "\n"
            "3 touch_move 3 " +
            std::to_string(600 + 2 * r.dx) + " " + std::to_string(400 + 2 * r.dy) +
            "\n"
            "4 touch_move 3 " +
            std::to_string(600 + 3 * r.dx) + " " + std::to_string(400 + 3 * r.dy) +
            "\n"
            "6 touch_up 3\n";
        CameraController& orbit = Start(script);
        // Plays frames 0 and 1, so the finger is down but has not moved yet.
        Frames(2);
        EXPECT_EQ(orbit.pitch(), 0.0f) << r.what << ": a touch that just began changes nothing";
        Frames(6);  // the frame after the last move is stationary: nothing more
        EXPECT_NEAR(orbit.pitch(), r.pitch, 1e-3f) << r.what;
        EXPECT_NEAR(orbit.yaw(), r.yaw, 1e-3f) << r.what;
        // The unit vector from the pivot to the camera. The arcsine of its height is the elevation
        // angle, and 57.29578 turns radians into degrees, so the pitch is checked against the real
        // position and not just the stored number.
        const Vector3 toCamera = (orbit.transform().position() - Vector3(0.0f, 2.0f, 0.0f)).normalized();
        EXPECT_NEAR(std::asin(toCamera.y) * 57.29578f, r.pitch, 1e-2f) << r.what << ": a positive pitch is above";
    }
}

TEST_F(OrbitCameraTest, FingersRestingOnTheUserInterfaceAreIgnored) {
    struct Row {
        const char* what;
        const char* script;  // finger 0 goes down first; moves in frame 3
        float yaw;
    };
    // The rows that expect 5 come from a free finger moving 50 pixels at 0.1 degree each. A finger
    // on the button drops out of the count, so the other one still turns the view as a single
    // finger and the pair is not taken for a pinch.
    const Row rows[] = {
        {"one finger on the button", "1 touch_down 0 100 100\n3 touch_move 0 150 100\n", 0},
        {"first on the button, second drags",
         "1 touch_down 0 100 100\n2 touch_down 1 800 400\n3 touch_move 1 850 400\n", 5},
        {"second on the button, first drags",
         "1 touch_down 0 800 400\n2 touch_down 1 100 100\n3 touch_move 0 850 400\n", 5},
        {"both on the button", "1 touch_down 0 100 100\n2 touch_down 1 150 150\n3 touch_move 0 120 100\n", 0},
    };
    for (const Row& r : rows) {
        CameraController& orbit = Start(r.script);
        Frames(5);
        EXPECT_NEAR(orbit.yaw(), r.yaw, 1e-4f) << r.what;
        // The gap between the two fingers does change in the mixed rows, so a target still at
        // exactly 5 shows that the resting finger was left out of the zoom too.
        EXPECT_EQ(orbit.zoomTarget(), 5.0f) << r.what << ": nothing zooms";
    }
}

TEST_F(OrbitCameraTest, APinchMovesTheTargetDistanceWithinTheZoomLimitsAndTheDistanceFollows) {
    struct Row {
        const char* what;
        float start;
        int spread;  // pixels the fingers move apart in one frame
        float target;
    };
    // At the first row's rate, 1200 pixels would take off 1 m, and 2.1 would fall to 1.1 without
    // the limit of 2. Likewise 600 pixels together would bring 9.9 to 10.4, past the limit of 10.
    const Row rows[] = {
        {"120 px in 1/60 s lowers it by 0.1 m", 5.0f, 120, 4.9f},
        {"pinching together moves away", 5.0f, -120, 5.1f},
        {"never below minZoom", 2.1f, 1200, 2.0f},
        {"never above maxZoom", 9.9f, -600, 10.0f},
    };
    for (const Row& r : rows) {
        // Only finger 1 moves, so the gap of 600 pixels changes by exactly the row's spread.
        const std::string script =
            "1 touch_down 0 400 300\n1 touch_down 1 1000 300\n"
            "3 touch_move 1 " +
            std::to_string(1000 + r.spread) + " 300\n";
        CameraController& orbit = Start(script);
        // Set before the first frame, because the zoom target takes its starting value from the
        // distance, as the first check after the frames shows.
        orbit.distance = r.start;
        Frames(3);
        EXPECT_EQ(orbit.zoomTarget(), r.start) << r.what << ": fingers that just went down zoom nothing";
        const float before = orbit.distance;
        Frames(1);
        EXPECT_NEAR(orbit.zoomTarget(), r.target, 1e-4f) << r.what;
        // The distance covers 5 * kFrame, or one twelfth, of the remaining gap in a frame. From
        // 5.0 toward 4.9 it reaches about 4.9917. The next check shows that the camera is placed
        // with the new distance in that same frame.
        EXPECT_NEAR(orbit.distance, before + (r.target - before) * (5.0f * kFrame), 1e-4f) << r.what;
        EXPECT_NEAR(Vector3::Distance(orbit.transform().position(), {0.0f, 2.0f, 0.0f}), orbit.distance, 1e-4f);
    }
}

// The drag of 100 pixels each way would turn both angles by 10 degrees if it were read, so zeros
// show that the touches had no effect.
TEST_F(OrbitCameraTest, WithoutAPlayerTheCameraNeitherMovesNorReadsTouches) {
    CameraController& orbit = Start("1 touch_down 0 600 400\n2 touch_move 0 700 300\n");
    orbit.player = nullptr;
    Frames(4);
    EXPECT_EQ(orbit.transform().position(), Vector3(3.0f, 1.0f, -2.0f));
    EXPECT_EQ(orbit.yaw(), 0.0f);
    EXPECT_EQ(orbit.pitch(), 0.0f);
}

}  // namespace
