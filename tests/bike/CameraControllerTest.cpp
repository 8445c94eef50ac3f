// The Kestrel chase camera rig of the bike template: switching by key and on-screen button, shake and
// field of view from the bike's speed, retargeting for a crash, and its name.

#include <cmath>
#include <string>
#include <vector>

#include "bike/CameraController.h"
#include "bike/RagdollActivator.h"
#include "bike/UiButton_Kstl.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiSystem.h"
#include "platform/vcam/CameraDirector.h"
#include "platform/vcam/CameraNoise.h"
#include "platform/vcam/VirtualCamera.h"
#include "tests/bike/KestrelScenario.h"

namespace kestrel_test {
namespace {

using Kestrel::CameraController;

// Holds a key for exactly the next frame, pressed after the input script has opened that frame.
class KeyTap final : public EngineSystem {
public:
    // Tap only arms the key. The press itself happens at the start of the next frame, so call it
    // between two frames. A second Tap before that frame replaces the first.
    void Tap(KeyCode key) { armed_ = key; }
    // The key held for the last frame goes up before the armed one goes down, and armed_ is
    // cleared, so a tap lasts one frame unless Tap is called again.
    void OnFrameStart(Engine&) override {
        if (held_ != KeyCode::None) Input::SetKey(held_, false);
        held_ = armed_;
        armed_ = KeyCode::None;
        if (held_ != KeyCode::None) Input::SetKey(held_, true);
    }

private:
    KeyCode armed_ = KeyCode::None;
    KeyCode held_ = KeyCode::None;
};

// Each test calls Ride first, since that is what sets cams and keys. After that, At drives the rig
// frame by frame at a chosen speed, while Frame and Frames let the bike move by itself.
class CameraControllerTest : public KestrelScenario {
protected:
    // The rig scene: the bike template on flat ground, the driving HUD's camera button wired to its rig.
    void Ride(const std::string& script = "") {
        Controls(script);
        // Added after Controls, in keeping with KeyTap's need to press only once the input script
        // has opened the frame.
        keys = &engine.AddSystem(std::make_unique<KeyTap>());
        engine.AddSystem(std::make_unique<UiSystem>());
        // The UI types have to be registered before LoadScene, because the scene contains the
        // on-screen camera button.
        UiComponents::Register(TypeRegistry::Global());
        LoadScene("rig");
        cams = bike().bikeReferences.cameraController;
        ASSERT_NE(cams, nullptr);
        ASSERT_EQ(cams->cameras.size(), 3u);
    }
    // One frame of exactly one physics step, entered at this speed: the rig reads the speed the bike
    // measured at the start of the step.
    void At(float speed) {
        // This replaces the whole velocity, so sideways and vertical motion are dropped on each
        // call. A frame of 0.02 s matches the fixed step, which keeps frames and physics steps in
        // pairs.
        rig.body->setVelocity(rig.rotator->forward() * speed);
        engine.Frame(0.02f);
    }
    CameraNoise& Noise(int camera) { return *cams->cameras[std::size_t(camera)]->noise(); }
    // Counts the cameras whose own object is switched on. While the rig works normally the answer
    // is 1, whichever camera is current.
    int ActiveCameras() const {
        int n = 0;
        for (VirtualCamera* c : cams->cameras) n += c->gameObject().activeSelf() ? 1 : 0;
        return n;
    }

    CameraController* cams = nullptr;
    KeyTap* keys = nullptr;
};

TEST_F(CameraControllerTest, ShakeGainsFollowTheSpeedAboveTheThresholdAndStopWhenItFalls) {
    Ride();
    bike().bikeSettings.maxSpeed = 80.0f;
    struct Row {
        float maxSpeed, speed;
        bool shaking;
        float amplitude, frequency;
    };
    // The gains grow linearly from the threshold of 50 to the top speed: at 65 of 80 the share is
    // (65 - 50) / (80 - 50) = 0.5, half of the full 1.2 and 2. Above the top speed the share stays
    // at 1, so 120 gives the same as 80.
    const Row rows[] = {
        {80, 0, false, 0, 0},     {80, 50, false, 0, 0},  // exactly at the threshold: no shake
        {80, 65, true, 0.6f, 1},  {80, 80, true, 1.2f, 2},
        {80, 120, true, 1.2f, 2}, {40, 60, true, 0, 0},  // a top speed below the threshold holds the gains at 0
        {50, 60, true, 0, 0},                            // and one equal to it too
    };
    for (const Row& r : rows) {
        // Each row gets a single frame, so the gains have to reach their values at once, without
        // easing and without regard to the row before.
        bike().bikeSettings.maxSpeed = r.maxSpeed;
        At(r.speed);
        EXPECT_EQ(cams->shaking(), r.shaking) << r.maxSpeed << " / " << r.speed;
        EXPECT_NEAR(Noise(0).amplitudeGain, r.amplitude, 1e-4f) << r.maxSpeed << " / " << r.speed;
        EXPECT_NEAR(Noise(0).frequencyGain, r.frequency, 1e-4f) << r.maxSpeed << " / " << r.speed;
        EXPECT_EQ(Noise(1).amplitudeGain, 0.0f) << "only the active camera shakes";
    }

    bike().bikeSettings.maxSpeed = 80.0f;
    At(70);
    ASSERT_GT(Noise(0).amplitudeGain, 0.0f);
    // Camera 2 is not the active one, so the shake never wrote these gains. They can only return
    // to 0 if the stop clears every camera in the list.
    Noise(2).amplitudeGain = Noise(2).frequencyGain = 0.4f;  // set in the scene, say
    At(40);
    EXPECT_FALSE(cams->shaking());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Noise(i).amplitudeGain, 0.0f) << "camera " << i;
        EXPECT_EQ(Noise(i).frequencyGain, 0.0f) << "camera " << i;
    }
    Noise(1).amplitudeGain = 0.3f;
    At(40);
    At(40);
    EXPECT_EQ(Noise(1).amplitudeGain, 0.3f) << "once stopped, later frames leave the gains alone";
}

TEST_F(CameraControllerTest, TheBikeSwitchedOffStopsTheShakeWhileTheFieldOfViewKeepsItsLastSpeed) {
    Ride();
    At(70);
    ASSERT_TRUE(cams->shaking());
    // The rig keeps running because it is no child of the bike (see the last test). Only the speed
    // measurement ends, which leaves 70 as the last known speed.
    rig.root->SetActive(false);
    engine.Frame(0.02f);
    EXPECT_FALSE(cams->shaking());
    EXPECT_EQ(Noise(0).amplitudeGain, 0.0f);
    float last = cams->smoothedFieldOfView();
    // The gap to the target shrinks by a fixed share per frame, so the value keeps rising but ever
    // more slowly. With a smoother of 5 the share is 0.1, and after 100 frames about 0.9^100, or
    // 0.00003 of the gap, is left.
    for (int i = 0; i < 100; ++i) {
        engine.Frame(0.02f);
        ASSERT_GT(cams->smoothedFieldOfView(), last) << "frame " << i;
        last = cams->smoothedFieldOfView();
    }
    // The target runs from minFOV 60 to 80 with the speed's share of the top speed: 70 / 80 gives
    // 60 + 17.5 = 77.5.
    EXPECT_NEAR(last, 60.0f + 20.0f * 70.0f / 80.0f, 0.01f);
}

TEST_F(CameraControllerTest, TheFieldOfViewEasesFromSixtyTowardItsTargetOnTheActiveCameraOnly) {
    Ride();
    struct Row {
        const char* what;
        float minFOV, smoother, speed;
        std::vector<float> expected;  // after each frame of 0.02 s
    };
    // Each frame moves the value by k = smoother x 0.02 of the remaining gap. Smoother 5 gives k =
    // 0.1, so from 60 toward 50 it goes 59, 58.1, 57.29. Smoother 60 would give 1.2, which is held
    // at 1 and lands on the target without overshooting.
    const Row rows[] = {
        {"standstill at the default minFOV", 60, 5, 0, {60, 60, 60}},
        {"minFOV 50 eases down from 60", 50, 5, 0, {59, 58.1f, 57.29f}},
        {"k of 1 or more jumps to the target", 50, 60, 0, {50, 50}},
        {"half the top speed", 60, 60, 40, {70}},
    };
    for (const Row& r : rows) {
        cams->minFOV = r.minFOV;
        cams->FOV_smoother = r.smoother;
        for (std::size_t f = 0; f < r.expected.size(); ++f) {
            At(r.speed);
            EXPECT_NEAR(cams->smoothedFieldOfView(), r.expected[f], 1e-3f) << r.what << ", frame " << f;
            EXPECT_NEAR(cams->cameras[0]->lens.fieldOfView, r.expected[f], 1e-3f) << r.what;
        }
        // With k held at 1, one frame at standstill lands on 60 exactly, so no row inherits a
        // half-eased value from the one before it.
        cams->minFOV = 60;
        cams->FOV_smoother = 60;
        At(0);  // back to 60 for the next row
    }
    // After a switch the new camera takes it on the next frame; the old one keeps its last value.
    cams->FOV_smoother = 5;
    const float before = cams->cameras[1]->lens.fieldOfView;
    At(80);
    // Taken after the last frame in which camera 0 was active. The comparison below is exact,
    // because an inactive camera's lens must not be written at all.
    const float lastOnFirst = cams->cameras[0]->lens.fieldOfView;
    keys->Tap(KeyCode::C);
    At(80);
    EXPECT_EQ(cams->currentCamera(), 1);
    EXPECT_EQ(cams->cameras[0]->lens.fieldOfView, lastOnFirst);
    EXPECT_NE(cams->cameras[1]->lens.fieldOfView, before);
    EXPECT_EQ(cams->cameras[1]->lens.fieldOfView, cams->smoothedFieldOfView());
}

TEST_F(CameraControllerTest, TheKeyAndAHeldOnScreenButtonSwitchOncePerPressAndWrapAround) {
    Ride(
        "5 key_down C\n"
        "40 key_up C\n"  // held for 35 frames: one switch
        "50 pointer_down CameraButton\n"
        "90 pointer_up CameraButton\n"  // held for 40 frames: one switch
        "100 pointer_down CameraButton\n"
        "101 pointer_up CameraButton\n"  // the third switch comes back to camera 0
        "110 click CameraButton\n");     // down and up within one frame still counts
    struct Span {
        int from, to, camera;
    };
    // The frame numbers are those of the script, counted from 0. Every span begins on the very
    // frame of the press, so a switch has to show within that frame and then hold until the next
    // press, also while the key or button stays down.
    const Span spans[] = {{0, 4, 0}, {5, 49, 1}, {50, 99, 2}, {100, 109, 0}, {110, 130, 1}};
    const CameraDirector* director = engine.scene().FindFirstObjectOfType<CameraDirector>();
    ASSERT_NE(director, nullptr);
    for (const Span& s : spans) {
        for (int f = s.from; f <= s.to; ++f) {
            Frame();
            ASSERT_EQ(cams->currentCamera(), s.camera) << "frame " << f;
            // The index alone would not show a camera left on by mistake, so the number of active
            // cameras, the object of the current one and the director's live camera are checked in
            // every frame.
            ASSERT_EQ(ActiveCameras(), 1) << "frame " << f;
            ASSERT_TRUE(cams->cameras[std::size_t(s.camera)]->gameObject().activeSelf()) << "frame " << f;
            ASSERT_EQ(director->liveCamera(), cams->cameras[std::size_t(s.camera)]) << "frame " << f;
        }
    }
}

TEST_F(CameraControllerTest, WithOneCameraASwitchRestartsItAndStopsTheShake) {
    Ride();
    VirtualCamera* only = cams->cameras[0];
    // The rig handles only the cameras in its list, so these two have to be switched off before
    // the list is cut down to one.
    cams->cameras[1]->gameObject().SetActive(false);
    cams->cameras[2]->gameObject().SetActive(false);
    cams->cameras.resize(1);
    At(0);
    // At speed 0 the shake has already stopped, and ordinary frames then leave the gains alone.
    // The 0 expected below must therefore come from the switch itself.
    Noise(0).amplitudeGain = 0.5f;
    const auto stamp = only->activationStamp();
    // With one camera the next index wraps straight back to 0, so currentCamera cannot show that
    // anything happened. The activation stamp can.
    keys->Tap(KeyCode::C);
    At(0);
    EXPECT_EQ(cams->currentCamera(), 0);
    EXPECT_TRUE(only->gameObject().activeSelf());
    EXPECT_GT(only->activationStamp(), stamp) << "switched off and on again";
    EXPECT_EQ(Noise(0).amplitudeGain, 0.0f);
}

// The key press, the changed minFOV and a speed above the threshold of 50 would each have an
// effect on a rig with cameras. With an empty list there is no index to wrap around to, and the
// starting values 0, false and 60 must remain.
TEST_F(CameraControllerTest, WithoutCamerasTheRigDoesNothing) {
    Ride("1 key_down C\n");
    cams->cameras.clear();
    cams->minFOV = 50;
    for (int i = 0; i < 10; ++i) At(70);
    EXPECT_EQ(cams->currentCamera(), 0);
    EXPECT_FALSE(cams->shaking());
    EXPECT_EQ(cams->smoothedFieldOfView(), 60.0f);
}

TEST_F(CameraControllerTest, RetargetingPointsEveryCameraAtTheHipAndBackAtTheBike) {
    Ride();
    GameObject& hip = engine.scene().CreateGameObject("Hip");
    hip.transform().setPosition({3.0f, 0.6f, 12.0f});
    At(70);
    ASSERT_TRUE(cams->shaking());
    // The shake and the targets are checked right after this call, with no frame between, so the
    // call itself has to do all the work.
    cams->SetCameratarget(&hip.transform(), &hip.transform());
    EXPECT_FALSE(cams->shaking());
    EXPECT_EQ(Noise(0).amplitudeGain, 0.0f);
    for (VirtualCamera* c : cams->cameras) {
        EXPECT_EQ(c->follow, &hip.transform());
        EXPECT_EQ(c->lookAt, &hip.transform());
    }
    // These 60 steps, 1.2 s in all, give the camera time to turn. The hip is a plain object that
    // stays where it was put.
    for (int i = 0; i < 60; ++i) At(0);
    const VirtualCamera& live = *cams->cameras[0];
    // The camera aims at the target's position plus aim.offset, so the offset belongs in the
    // expected direction. A dot product above 0.999 means less than about 2.6 degrees off.
    const Vector3 toHip = hip.transform().position() + live.aim.offset - live.transform().position();
    EXPECT_GT(Vector3::Dot(live.transform().forward(), toHip.normalized()), 0.999f) << "looking at the hip";

    // The cameras go back to the bike's rotator, not to its root.
    cams->resetCameratarget();
    for (VirtualCamera* c : cams->cameras) {
        EXPECT_EQ(c->follow, rig.rotator);
        EXPECT_EQ(c->lookAt, rig.rotator);
    }
}

TEST_F(CameraControllerTest, ACrashPointsTheCamerasAtTheRidersHipAndTheRecoveryBackAtTheBike) {
    Ride();
    Kestrel::RagdollActivator& crash = *bike().bikeReferences.ragdollActivator;
    ASSERT_EQ(crash.cameraController, cams);
    Frames(30);
    crash.ForceActivateRagdoll();
    const Transform* hip = crash.hipTransform();
    ASSERT_NE(hip, nullptr);
    // The inactive cameras are retargeted too, so switching cameras during the crash still shows
    // the rider.
    for (VirtualCamera* c : cams->cameras) {
        EXPECT_EQ(c->follow, hip);
        EXPECT_EQ(c->lookAt, hip);
    }
    Frames(60);
    const CameraDirector& director = *engine.scene().FindFirstObjectOfType<CameraDirector>();
    // Measured from the director's own transform, which is the view that gets rendered, rather
    // than from the virtual camera. The limit of 0.99 allows about 8 degrees.
    const Vector3 toHip = hip->position() + cams->cameras[0]->aim.offset - director.transform().position();
    EXPECT_GT(Vector3::Dot(director.transform().forward(), toHip.normalized()), 0.99f)
        << "the main camera looks at the hip";

    // From here on hip must not be dereferenced, since the ragdoll it belongs to goes away. The
    // checks below compare with the rotator only.
    crash.ReEnableBike();
    for (VirtualCamera* c : cams->cameras) {
        EXPECT_EQ(c->follow, rig.rotator);
        EXPECT_EQ(c->lookAt, rig.rotator);
    }
    Frames(5);  // the ragdoll is gone; nothing refers to its hip
    for (VirtualCamera* c : cams->cameras) EXPECT_EQ(c->follow, rig.rotator);
}

TEST_F(CameraControllerTest, TheRigLeavesTheBikeAndIsNamedAfterIt) {
    Ride();
    EXPECT_EQ(cams->transform().parent(), nullptr);
    EXPECT_EQ(cams->gameObject().name(), "CameraController_Bike");

    // A bike object never woken (inactive) is enough to name a rig.
    struct Row {
        const char* bike;
        const char* rig;
    };
    // One leading Kstl is cut off, matching case, and the rest is kept as it is: KstlKstlDuo loses
    // only the first, SportKstl and kstlLower lose nothing, and an empty rest still leaves the
    // prefix.
    const Row rows[] = {
        {"KstlSport", "CameraController_Sport"},
        {"Sport", "CameraController_Sport"},
        {"SportKstl", "CameraController_SportKstl"},
        {"KstlKstlDuo", "CameraController_KstlDuo"},
        {"Kstl", "CameraController_"},
        {"kstlLower", "CameraController_kstlLower"},
        {"", "CameraController_"},
    };
    Scene& scene = engine.scene();
    GameObject& holder = scene.CreateGameObject("Holder");
    holder.transform().setPosition({5.0f, 1.0f, 2.0f});
    for (const Row& r : rows) {
        // The batch keeps the rig from waking until its bikeController is set, which it needs for
        // its name. The checks follow straight after the batch ends, without a frame.
        scene.BeginCreationBatch();
        GameObject& bikeObject = scene.CreateGameObject(r.bike);
        // Switched off before the controller is added, so the controller never wakes and needs
        // none of its usual references.
        bikeObject.SetActive(false);
        auto& controller = bikeObject.AddComponent<Kestrel::KestrelBikeController>();
        GameObject& rigObject = scene.CreateGameObject("Rig", &holder.transform());
        rigObject.transform().setLocalPosition({1.0f, 0.0f, 0.0f});
        rigObject.AddComponent<CameraController>().bikeController = &controller;
        scene.EndCreationBatch();
        EXPECT_EQ(rigObject.name(), r.rig) << '"' << r.bike << '"';
        EXPECT_EQ(rigObject.transform().parent(), nullptr);
        // Leaving the parent must keep the world position: Holder at (5, 1, 2) plus the local (1,
        // 0, 0) makes (6, 1, 2).
        EXPECT_EQ(rigObject.transform().position(), Vector3(6.0f, 1.0f, 2.0f));
    }
}

}  // namespace
}  // namespace kestrel_test
