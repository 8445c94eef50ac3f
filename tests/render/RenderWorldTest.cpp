// What is there to draw, kept by the render world without any graphics: cameras, lights, settings and
// renderers as they become active and inactive, the main camera, the debug lines, the active target.

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Debug.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

using namespace platform;

namespace {

// GoogleTest builds a new fixture for each test, so every test starts with its own engine and
// scene and nothing listed by an earlier one.
class RenderWorldTest : public ::testing::Test {
protected:
    Engine engine;
    // Taken from engine, so engine has to stay declared above it: members are initialised in the
    // order of declaration.
    Scene& scene = engine.scene();
    // Looks the current world up on each call and does not check for null, so it may be used only
    // while an engine's world is current.
    RenderWorld& world() { return *RenderWorld::Current(); }
    void Frame() { engine.Frame(0.1f); }
};

TEST_F(RenderWorldTest, TheMainCameraIsTheTaggedOneElseTheFirstActive) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& first = scene.CreateGameObject("A").AddComponent<Camera>();
    Camera& tagged = scene.CreateGameObject("B").AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &first);
    tagged.gameObject().setTag("MainCamera");
    EXPECT_EQ(Camera::main(), &tagged);
    // The tag alone does not win: with the tagged camera disabled the choice falls back to the
    // untagged one.
    tagged.setEnabled(false);
    EXPECT_EQ(Camera::main(), &first) << "a disabled camera is no candidate";
    // This time the whole object is switched off rather than the component; the tagged camera is
    // still disabled, so no candidate is left.
    first.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    tagged.setEnabled(true);
    EXPECT_EQ(Camera::main(), &tagged);
    scene.Destroy(tagged.gameObject());
    // The camera is looked for only after a frame has run, so the test does not demand that
    // Destroy takes effect at once.
    Frame();
    EXPECT_EQ(Camera::main(), nullptr) << "a destroyed camera leaves the world";
}

TEST_F(RenderWorldTest, ComponentsAreListedWhileActive) {
    // One object carries all three components, so a single SetActive takes them all off the lists,
    // while setEnabled below removes just one.
    GameObject& go = scene.CreateGameObject("Thing");
    auto& mr = go.AddComponent<MeshRenderer>();
    auto& sun = go.AddComponent<Light>();
    auto& air = go.AddComponent<RenderSettings>();
    EXPECT_EQ(world().meshRenderers().items().size(), 1u);
    EXPECT_EQ(world().sun(), &sun);
    EXPECT_EQ(world().activeSettings(), &air);
    go.SetActive(false);
    EXPECT_TRUE(world().meshRenderers().empty());
    EXPECT_EQ(world().sun(), nullptr);
    EXPECT_EQ(world().activeSettings(), nullptr);
    go.SetActive(true);
    mr.setEnabled(false);
    EXPECT_TRUE(world().meshRenderers().empty());
    EXPECT_EQ(world().sun(), &sun);

    Scene loose;  // a scene of no engine keeps no lists
    EXPECT_EQ(RenderWorld::Of(loose.CreateGameObject("Alone").AddComponent<MeshRenderer>()), nullptr);
}

TEST_F(RenderWorldTest, DebugLinesLastTheirDurationInAPoolOfFixedSize) {
    Debug::DrawLine({0, 0, 0}, {1, 0, 0});
    Debug::DrawRay({0, 0, 0}, {0, 2, 0}, {255, 0, 0, 255}, 0.25f);
    Debug::DrawLine({0, 0, 0}, {NAN, 0, 0});
    ASSERT_EQ(world().debugLines().lines().size(), 2u) << "a line that is not finite is dropped";
    EXPECT_EQ(world().debugLines().lines()[1].end, Vector3(0, 2, 0));
    // The 0.25 s line has 0.15 s left after this frame, 0.05 s after the next and runs out in the
    // third.
    Frame();  // 0.1 s: the one-frame line has been drawn
    EXPECT_EQ(world().debugLines().lines().size(), 1u);
    Frame();
    EXPECT_EQ(world().debugLines().lines().size(), 1u) << "0.25 s covers the frames at 0, 0.1 and 0.2";
    Frame();
    EXPECT_TRUE(world().debugLines().lines().empty());

    const std::size_t capacity = world().debugLines().capacity();
    Log::BeginCapture();
    // No frame runs during the loop and each line lasts 5 s, so nothing expires and the last ten
    // find the pool full.
    for (std::size_t i = 0; i < capacity + 10; ++i) Debug::DrawLine({0, 0, 0}, {1, 1, 1}, {}, 5.0f);
    Log::EndCapture();
    EXPECT_EQ(world().debugLines().lines().size(), capacity);
    EXPECT_EQ(world().debugLines().capacity(), capacity) << "the pool never grows";
    // Ten lines too many give one warning, not ten.
    EXPECT_EQ(Log::CountCaptured("Debug lines", LogLevel::Warning), 1);
}

TEST_F(RenderWorldTest, WithoutARendererThereIsNoScreenAndNothingToRead) {
    EXPECT_EQ(Screen::width(), 0);
    EXPECT_EQ(Screen::height(), 0);
    Texture2D picture(4, 4);
    picture.SetPixel(1, 1, {9, 9, 9, 255});
    EXPECT_FALSE(picture.ReadPixels(Rect(0, 0, 4, 4), 0, 0));
    EXPECT_EQ(picture.GetPixel(1, 1), Color32(9, 9, 9, 255)) << "left as it was";
    Camera& cam = scene.CreateGameObject("Cam").AddComponent<Camera>();
    cam.Render();  // nothing to do it, and nothing breaks
    EXPECT_EQ(cam.pixelWidth(), 0);
    // There is no size to divide here, so the aspect is expected to be 1 instead of the result of
    // 0 / 0.
    EXPECT_EQ(cam.aspect(), 1.0f);
    {
        // The inner block ends the texture's life while it is both the active one and the camera's
        // target; the checks after the block need exactly that.
        RenderTexture target(64, 32, 16);
        RenderTexture::setActive(&target);
        EXPECT_EQ(RenderTexture::active(), &target);
        EXPECT_FALSE(target.isCreated());
        cam.targetTexture = &target;
        // A target's size replaces the screen's, even though the texture has not been created on
        // any device.
        EXPECT_EQ(cam.pixelWidth(), 64);
        EXPECT_EQ(cam.pixelHeight(), 32);
    }
    EXPECT_EQ(RenderTexture::active(), nullptr) << "a texture that goes is no longer read from";
    EXPECT_EQ(cam.targetTexture, nullptr) << "nor drawn into";
}

}  // namespace

// A renderer switched off when made (a signal's other lamp) must not send its mesh to graphics memory in
// the frame it first shows: every renderer's mesh is listed for the renderer at its load, weakly, so a
// run without a renderer holds no mesh alive and the list sheds the meshes gone.
TEST_F(RenderWorldTest, EveryRenderersMeshIsListedForSendingAtItsLoadAndTheListShedsMeshesGone) {
    GameObject& lamp = scene.CreateGameObject("Lamp");
    auto mesh = std::make_shared<Mesh>("Lamp");
    lamp.AddComponent<MeshFilter>().setSharedMesh(mesh);
    lamp.AddComponent<MeshRenderer>().setEnabled(false);
    scene.CreateGameObject("Bare").AddComponent<MeshRenderer>();
    ASSERT_EQ(world().preloads().size(), 1u) << "a renderer without a mesh lists nothing";
    EXPECT_EQ(world().preloads().front().lock(), mesh);
    EXPECT_EQ(mesh.use_count(), 2) << "only the filter and this test hold the mesh";
    Frame();
    EXPECT_EQ(world().preloads().size(), 1u) << "without a renderer the mesh stays listed while it lives";
    scene.Destroy(lamp);
    mesh.reset();
    Frame();
    EXPECT_TRUE(world().preloads().empty());
}
