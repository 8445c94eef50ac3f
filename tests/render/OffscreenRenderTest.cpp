/*
 * Renders small scenes without a window and checks the result by reading pixels back and by the
 * renderer's frame counters. A test sets up its scene, runs one or more frames and then captures
 * the screen, so a changed setting shows in a capture just after another frame. World points are
 * turned into pixels through the camera, which keeps the probes tied to the scene rather than to
 * fixed coordinates. Several tests share the showcase scene, while the others build a bare one so
 * that nothing else disturbs the colour or counter they look at.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Debug.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Screen.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "tests/render/support/OffscreenFixture.h"
#include "tests/render/support/ShowcaseProbes.h"
#include "tests/render/support/ShowcaseScene.h"
#include "tests/render/support/TestMeshes.h"

using namespace platform;
using namespace render_test;

namespace {

class OffscreenRenderTest : public OffscreenFixture {
protected:
    Showcase showcase;

    // Kept out of SetUp because many tests want an empty scene. Adding the buttons as a screen
    // layer is a separate step, as the renderer takes them by pointer and not from the scene.
    void BuildShowcase() {
        showcase.Build(engine);
        renderer->AddScreenLayer(&showcase.buttons);
    }
    // Takes a fresh capture on each call and shows the last frame drawn, so Frames must run
    // between a change and the call.
    Color32 At(Vector3 world) {
        const Texture2D shot = CaptureScreen();
        return ProbeWorld(shot, showcase, world);
    }
    // The ground beside the box, in its shadow and in the sun.
    float ShadowRatio() {
        // Both probes come from one capture, so the ratio compares points of the same frame. A
        // value near 1 means no shadow; 0.5 would mean the shaded ground is half as bright.
        const Texture2D shot = CaptureScreen();
        return Luma(ProbeWorld(shot, showcase, {-1.5f, 0.0f, 0.5f})) /
               Luma(ProbeWorld(shot, showcase, {-3.0f, 0.0f, -1.5f}));
    }
};

TEST_F(OffscreenRenderTest, ShowcaseHasSkyLightShadowStripAndButton) {
    BuildShowcase();
    showcase.Run(engine);
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
    const Texture2D shot = CaptureScreen();
    KeepPicture(shot, "offscreen-showcase");
    ExpectShowcaseLooksRight(shot, showcase);
    EXPECT_GT(renderer->lastFrame().particles, 0) << "the smoke is drawn";
    EXPECT_GE(renderer->lastFrame().shadowCasters, 2);
}

// The shaders stay within what a phone's OpenGL ES 3.0 accepts: the same scene, the same picture.
TEST(OpenGLESRenderTest, TheShowcaseDrawsTheSameInOpenGLES) {
    std::string error;
    // The last argument asks for an OpenGL ES context. The assertion below makes sure one was
    // really given, as the test would otherwise prove nothing about ES.
    auto surface = HeadlessSurface::Open(1280, 720, error, true);
    if (!surface) GTEST_SKIP() << error;
    ASSERT_TRUE(surface->openGLES());
    Engine engine;
    auto renderer = Renderer::Create(std::move(surface), error);
    ASSERT_TRUE(renderer) << error;
    // The engine takes over the renderer here, so from now on it is reached through this reference
    // and the moved-from pointer is not used again.
    Renderer& r = engine.AddSystem(std::move(renderer));
    Showcase showcase;
    showcase.Build(engine);
    r.AddScreenLayer(&showcase.buttons);
    showcase.Run(engine);
    const Texture2D shot = CaptureScreen();
    KeepPicture(shot, "es-showcase");
    ExpectShowcaseLooksRight(shot, showcase);
}

// One combination of the three switches that decide about a shadow, and whether the ground beside
// the box should then be dark. Each of the switches alone is enough to remove it.
struct ShadowCase {
    const char* name;
    bool boxCasts;
    bool groundReceives;
    LightShadows shadows;
    bool shadowed;
};

TEST_F(OffscreenRenderTest, ShadowsFollowTheRendererAndLightSettings) {
    BuildShowcase();
    GameObject* ground = engine.scene().Find("Ground");
    Light* sun = engine.scene().Find("Sun")->GetComponent<Light>();
    const ShadowCase cases[] = {
        {"soft", true, true, LightShadows::Soft, true},
        {"hard", true, true, LightShadows::Hard, true},
        {"box casts none", false, true, LightShadows::Soft, false},
        {"ground receives none", true, false, LightShadows::Soft, false},
        {"sun without shadows", true, true, LightShadows::None, false},
    };
    for (const ShadowCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case sets all three switches, so nothing carries over from the case before.
        showcase.box->GetComponent<MeshRenderer>()->castShadows = c.boxCasts;
        ground->GetComponent<MeshRenderer>()->receiveShadows = c.groundReceives;
        sun->shadows = c.shadows;
        Frames(1);
        const float ratio = ShadowRatio();
        // The two bounds leave a gap on purpose: a ratio of 0.9 fails either way, so a faint or
        // half-removed shadow is not accepted as one or the other.
        if (c.shadowed)
            EXPECT_LT(ratio, 0.8f);
        else
            EXPECT_NEAR(ratio, 1.0f, 0.03f);
    }
}

TEST_F(OffscreenRenderTest, MaterialsDrawLitUnlitEmissiveAndSeeThrough) {
    BuildShowcase();
    MeshRenderer& box = *showcase.box->GetComponent<MeshRenderer>();
    const Vector3 c = Showcase::kBoxCenter;
    // Points one unit from the box's centre, on the side facing the sun and on one turned away
    // from it. Comparing the two tells lit drawing from unlit.
    const Vector3 sunnyFace = c + Vector3(0, 0, -1), shadedFace = c + Vector3(-1, 0, 0);

    box.material = Paint({200, 120, 40, 255}, false);
    Frames(1);
    EXPECT_EQ(At(sunnyFace), Color32(200, 120, 40, 255)) << "unlit: its own colour, whatever the light";
    EXPECT_EQ(At(shadedFace), Color32(200, 120, 40, 255));

    // A dark grey that is lit again, seen on the shaded face, gives the base brightness. The same
    // material with emissive on must then be at least 20 brighter there.
    box.material = Paint({60, 60, 60, 255});
    Frames(1);
    const float plain = Luma(At(shadedFace));
    box.material.emissive = true;
    Frames(1);
    const float glowing = Luma(At(shadedFace));
    EXPECT_GT(glowing, plain + 20.0f) << "emissive glows where the sun does not reach";
    EXPECT_GE(glowing, Luma(Color32(60, 60, 60, 255))) << "never darker than its own colour";

    // The same pixel before and after a blue pane of alpha 0.4 comes between it and the camera.
    const Vector3 paneTop{0.0f, 0.55f, -6.0f};
    // Taken before the pane exists, as this is the ground colour that the blend is worked out from
    // below.
    const Color32 before = At(paneTop);
    GameObject& pane =
        AddSolid(engine.scene(), "Pane", Box({3, 0.1f, 3}), Paint({0, 0, 255, 102}, false), {0.0f, 0.5f, -6.0f});
    // The pane's alpha of 102 is 102 / 255 = 0.4, so 0.6 of the ground remains. Ground with red
    // 150 and blue 100 would become red 90 and blue 60 + 102 = 162.
    pane.GetComponent<MeshRenderer>()->material.transparent = true;
    // A shadow of the pane would darken the ground under it, and the colour taken beforehand would
    // no longer be the right one to blend with.
    pane.GetComponent<MeshRenderer>()->castShadows = false;
    Frames(1);
    const Color32 after = At(paneTop);
    EXPECT_NEAR(after.r, before.r * 0.6f, 6.0f) << "the ground shows through";
    EXPECT_NEAR(after.b, before.b * 0.6f + 255 * 0.4f, 6.0f) << "tinted blue";
}

TEST_F(OffscreenRenderTest, AmbientLightComesByDirectionOnlyWithLightProbes) {
    Scene& scene = engine.scene();  // no sun: ambient light alone
    Camera& cam = AddCamera(scene, {0, 4, -6}, Quaternion::Euler(35, 0, 0));
    scene.CreateGameObject("Air").AddComponent<RenderSettings>();
    GameObject& box = AddSolid(scene, "Box", Box({2, 2, 2}), Paint({200, 200, 200, 255}), {0, 1, 0});
    // Probes the middle of the top face and of the face towards the camera in one capture. The box
    // is 2 high and centred at y = 1, so its top lies at y = 2 and its front at z = -1.
    const auto faces = [&] {
        const Texture2D shot = CaptureScreen();
        const Vector3 top = cam.WorldToScreenPoint({0, 2, 0}), front = cam.WorldToScreenPoint({0, 1, -1});
        return std::pair{Probe(shot, int(top.x), int(top.y)), Probe(shot, int(front.x), int(front.y))};
    };
    Frames(1);
    const auto [topLit, frontLit] = faces();
    EXPECT_GT(Coolness(topLit), Coolness(frontLit) + 5.0f) << "the sky's blue falls on what faces up";
    // With the probes off the direction a face looks in must no longer matter. With no sun in the
    // scene the two faces can then be compared for exact equality.
    box.GetComponent<MeshRenderer>()->lightProbes = false;
    Frames(1);
    const auto [topFlat, frontFlat] = faces();
    EXPECT_EQ(topFlat, frontFlat) << "one ambient light on every face";
}

TEST_F(OffscreenRenderTest, FogHidesFarThingsInTheHorizonColour) {
    Scene& scene = engine.scene();
    AddCamera(scene, {0, 2, 0}, Quaternion::identity());
    scene.CreateGameObject("Sun").AddComponent<Light>().transform().setRotation(Quaternion::Euler(50, 0, 0));
    auto& air = scene.CreateGameObject("Air").AddComponent<RenderSettings>();
    auto box = Box({20, 20, 20});
    // Both boxes are unlit and of the same colour, so a difference between them comes from
    // distance and not from the light.
    AddSolid(scene, "Near", box, Paint({200, 30, 30, 255}, false), {-15, 2, 60});
    AddSolid(scene, "Far", box, Paint({200, 30, 30, 255}, false), {60, 2, 600});
    Camera& cam = *Camera::main();
    // Keeps the far box, centred at z = 600, well within the camera's range, so that fog and not
    // the far plane is what hides it.
    cam.farClipPlane = 2000.0f;
    Frames(1);
    Texture2D shot = CaptureScreen();
    const auto pixelOf = [&](Vector3 p) { return cam.WorldToScreenPoint(p); };
    // The boxes are 20 deep, so their near faces lie 10 in front of the centres, at z = 50 and z =
    // 590.
    const Vector3 n = pixelOf({-15, 2, 50}), f = pixelOf({60, 2, 590});
    const Color32 nearColor = Probe(shot, int(n.x), int(n.y)), farColor = Probe(shot, int(f.x), int(f.y));
    EXPECT_EQ(nearColor, Color32(200, 30, 30, 255)) << "inside the fog's start nothing fades";
    const Color32 fog = air.fogColor;
    EXPECT_NEAR(farColor.r, fog.r, 3);
    EXPECT_NEAR(farColor.g, fog.g, 3);
    EXPECT_NEAR(farColor.b, fog.b, 3);
    // The same pixel must now show the box's own colour, which proves that the box was in view
    // there and that the fog had hidden it.
    air.fog = false;
    Frames(1);
    shot = CaptureScreen();
    EXPECT_EQ(Probe(shot, int(f.x), int(f.y)), Color32(200, 30, 30, 255));
}

TEST_F(OffscreenRenderTest, CamerasDrawByDepthIntoTheirViewports) {
    Scene& scene = engine.scene();
    Camera& left = AddCamera(scene, {}, Quaternion::identity());
    left.clearFlags = CameraClearFlags::SolidColor;
    left.backgroundColor = {255, 0, 0, 255};
    Camera& right = AddCamera(scene, {}, Quaternion::identity());
    right.clearFlags = CameraClearFlags::SolidColor;
    right.backgroundColor = {0, 0, 255, 255};
    // The right half of the screen: 1280 * 0.5 = 640 pixels wide, starting at x = 640. The pixel
    // at x = 100 is thus outside it and the one at x = 1180 inside.
    right.rect = {0.5f, 0.0f, 0.5f, 1.0f};
    // A higher depth draws later, so this camera lies over the full-screen one in its half.
    right.depth = 1.0f;
    Frames(1);
    Texture2D shot = CaptureScreen();
    EXPECT_EQ(shot.GetPixel(100, 360), Color32(255, 0, 0, 255));
    EXPECT_EQ(shot.GetPixel(1180, 360), Color32(0, 0, 255, 255));
    EXPECT_EQ(right.pixelWidth(), 640);
    right.depth = -1.0f;  // drawn first now, and the full-screen camera covers it
    Frames(1);
    shot = CaptureScreen();
    EXPECT_EQ(shot.GetPixel(1180, 360), Color32(255, 0, 0, 255));
}

TEST_F(OffscreenRenderTest, ACameraRendersOnceIntoATextureWithoutTheScreenLayer) {
    BuildShowcase();
    Frames(1);
    Camera& cam = *showcase.camera;
    const Texture2D screen = CaptureScreen();
    // As a screenshot component does it: a target of the screen's size, one render, read back.
    {
        RenderTexture target(Screen::width(), Screen::height(), 24);
        Texture2D picture(Screen::width(), Screen::height());
        // Makes the texture the source that ReadPixels copies from. Until a camera has rendered
        // into it the read has to fail rather than return leftover contents.
        RenderTexture::setActive(&target);
        EXPECT_FALSE(picture.ReadPixels(Rect(0, 0, 1280, 720), 0, 0)) << "nothing was drawn into it yet";
        // The target is set for this one render alone. Left in place, it would keep the camera
        // from drawing to the screen in the frame at the end of the test.
        cam.targetTexture = &target;
        cam.Render();
        cam.targetTexture = nullptr;
        ASSERT_TRUE(picture.ReadPixels(Rect(0, 0, 1280, 720), 0, 0));
        // The rectangle would reach x = 1000 + 1280 = 2280 on a texture 1280 wide. It is refused
        // as a whole.
        EXPECT_FALSE(picture.ReadPixels(Rect(1000, 0, 1280, 720), 0, 0)) << "a rectangle past the edge";
        RenderTexture::setActive(nullptr);
        // A pixel inside the button. The check on the screen after the block finds the button's
        // colour at this same place.
        const Color32 button = picture.GetPixel(1140, 90);
        EXPECT_NE(button, Showcase::kButtonColor) << "the screen layer is not the camera's";
        const PictureDifference d = Compare(picture, screen, 4);
        // The allowance of 3 percent leaves room for the button, which is on the screen but not in
        // the texture.
        EXPECT_LT(d.shareOff, 0.03) << "the rest is the same view";
        // Made active again so that the texture is destroyed at the end of the block while it is
        // still the source; the check after the block depends on this.
        RenderTexture::setActive(&target);
    }
    EXPECT_EQ(RenderTexture::active(), nullptr) << "a texture that goes stops being the source";
    Frames(1);
    EXPECT_EQ(CaptureScreen().GetPixel(1140, 90), Showcase::kButtonColor) << "the screen is drawn as before";
}

// Two quads side by side, one colour each, drawn straight down the camera's axis.
std::shared_ptr<Mesh> TwoQuads() {
    auto mesh = std::make_shared<Mesh>("Quads");
    mesh->MarkDynamic();
    // The corners at x = 0 are listed once for each quad rather than shared. Vertices 0 to 3 are
    // the left quad and 4 to 7 the right one, so each can have its own colour and be changed as
    // one range.
    const std::vector<Vector3> v = {{-2, 1, 0}, {0, 1, 0}, {0, -1, 0}, {-2, -1, 0},
                                    {0, 1, 0},  {2, 1, 0}, {2, -1, 0}, {0, -1, 0}};
    mesh->SetVertices(v);
    mesh->SetColors(std::vector<Color32>(8, Color32{255, 255, 255, 255}));
    mesh->SetTriangles({0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7});
    return mesh;
}

TEST_F(OffscreenRenderTest, AGeneratedMeshSendsOnlyItsChangedRange) {
    Scene& scene = engine.scene();
    Camera& cam = AddCamera(scene, {0, 0, -5}, Quaternion::identity());
    auto mesh = TwoQuads();
    Material m = Paint({255, 255, 255, 255}, false);
    // Without this the vertex colours would not tint the mesh, and the colour change below could
    // not be seen.
    m.vertexColors = true;
    AddSolid(scene, "Quads", mesh, m, {});
    Frames(1);
    const auto sample = [&](float x) {
        const Vector3 p = cam.WorldToScreenPoint({x, 0, 0});
        return CaptureScreen().GetPixel(int(p.x), int(p.y));
    };
    EXPECT_EQ(sample(-1), Color32(255, 255, 255, 255));
    // The first frame had to send the new mesh; this second one, with nothing changed, shows that
    // the data is kept.
    Frames(1);
    EXPECT_EQ(renderer->lastFrame().uploadedBytes, 0) << "an unchanged mesh is not sent again";

    std::vector<Color32> colors(8, Color32{255, 255, 255, 255});
    for (int i = 4; i < 8; ++i) colors[std::size_t(i)] = {0, 200, 0, 255};
    // The full array is passed, but the range of 4 colours from vertex 4 on is what counts as
    // changed. Sending all 8 would give 32 bytes instead of the 16 expected below.
    mesh->SetColors(colors, MeshRange{4, 4});
    Frames(1);
    EXPECT_EQ(renderer->lastFrame().uploadedBytes, 4 * 4) << "four colours of four bytes";
    EXPECT_EQ(sample(1), Color32(0, 200, 0, 255));
    EXPECT_EQ(sample(-1), Color32(255, 255, 255, 255));
}

TEST_F(OffscreenRenderTest, AMeshWithIndicesPastItsVerticesIsNotDrawnUntilFixed) {
    Scene& scene = engine.scene();
    Camera& cam = AddCamera(scene, {0, 0, -5}, Quaternion::identity());
    cam.clearFlags = CameraClearFlags::SolidColor;
    cam.backgroundColor = {0, 0, 0, 255};
    // On its own, and merged with the static ones.
    for (const bool isStatic : {false, true}) {
        SCOPED_TRACE(isStatic ? "static" : "on its own");
        auto mesh = TwoQuads();
        // The mesh has 8 vertices, so 7 is the highest valid index. A single wrong one, 99, must
        // keep the whole mesh from being drawn, including the triangles that are valid.
        mesh->SetTriangles({0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 99});
        GameObject& broken = AddSolid(scene, "Broken", mesh, Paint({255, 255, 255, 255}, false), {});
        broken.setStatic(isStatic);
        Log::BeginCapture();
        // Three frames with the same broken mesh must give one warning in total, not one per
        // frame.
        Frames(3);
        Log::EndCapture();
        EXPECT_EQ(Log::CountCaptured("an index points past its 8 vertices", LogLevel::Warning), 1) << "one warning";
        EXPECT_EQ(renderer->lastFrame().drawCalls, 0);
        // Setting valid triangles on the same mesh must be enough to bring it back, with no new
        // object or renderer.
        mesh->SetTriangles({0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7});
        Frames(1);
        EXPECT_EQ(renderer->lastFrame().drawCalls, 1);
        const Vector3 p = cam.WorldToScreenPoint({1, 0, 0});
        EXPECT_EQ(CaptureScreen().GetPixel(int(p.x), int(p.y)), Color32(255, 255, 255, 255));
        // Removes the quads and lets a frame pass, so the static round starts from an empty scene
        // and its draw call counts begin at 0 again.
        scene.Destroy(broken);
        Frames(1);
    }
}

TEST_F(OffscreenRenderTest, ParticlesTrailsAndDebugLinesShowAndGo) {
    Scene& scene = engine.scene();
    Camera& cam = AddCamera(scene, {0, 1, -6}, Quaternion::identity());
    cam.clearFlags = CameraClearFlags::SolidColor;
    cam.backgroundColor = {0, 0, 0, 255};
    const auto luma = [&](Vector3 world) {
        const Vector3 p = cam.WorldToScreenPoint(world);
        return Luma(Probe(CaptureScreen(), int(p.x), int(p.y)));
    };

    GameObject& smoke = scene.CreateGameObject("Smoke");
    smoke.transform().setPosition({-2, 0.5f, 0});
    auto& ps = smoke.AddComponent<ParticleSystem>();
    ps.rateOverTime = 60.0f;
    // With neither speed nor gravity the particles stay where they are born, so the probe at the
    // emitter is sure to look at them.
    ps.startSpeed = 0.0f;
    ps.gravityModifier = 0.0f;
    ps.startColor = {255, 255, 255, 255};
    Frames(20);
    EXPECT_GT(luma({-2, 0.5f, 0}), 60.0f) << "a puff where the emitter stands";
    // Ends the supply of new particles. The 90 frames after it let the living ones run out, so the
    // count can reach 0.
    ps.Stop();
    Frames(90);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_LT(luma({-2, 0.5f, 0}), 2.0f) << "faded and gone after their lifetime";

    GameObject& rider = scene.CreateGameObject("Rider");
    auto& trail = rider.AddComponent<TrailRenderer>();
    // Width and colour are the same at both ends, so the brightness does not depend on how far
    // along the ribbon the probe falls.
    trail.startWidth = trail.endWidth = 0.4f;
    trail.endColor = trail.startColor;
    // Moves 0.1 per frame from x = 0 to x = 2, so the ribbon is laid down step by step. The probe
    // at x = 0.5 looks at ground the object has already left.
    for (int i = 0; i <= 20; ++i) {
        rider.transform().setPosition({0.1f * float(i), 1.5f, 0});
        Frames(1);
    }
    EXPECT_GT(luma({0.5f, 1.5f, 0}), 200.0f) << "the ribbon along the way it came";

    Debug::DrawLine({-3, -0.5f, 0}, {3, -0.5f, 0}, {255, 255, 0, 255}, 0.0f, false);
    Frames(1);
    const Vector3 on = cam.WorldToScreenPoint({0, -0.5f, 0});
    const Texture2D shot = CaptureScreen();
    bool yellow = false;  // a thin line shares its pixels' samples with the black around it
    // Looks at five pixel rows around the line, since rounding the projected point can miss a thin
    // line by a pixel. One yellowish pixel is enough.
    for (int dy = -2; dy <= 2; ++dy) {
        const Color32 c = shot.GetPixel(int(on.x), int(on.y) + dy);
        yellow |= c.r > 100 && c.g > 100 && c.b < 30;
    }
    EXPECT_TRUE(yellow) << "the debug line is drawn";
    Frames(1);
    EXPECT_LT(luma({0, -0.5f, 0}), 2.0f) << "a line of no duration lasts one frame";
}

TEST_F(OffscreenRenderTest, TexturedScreenQuadsAreColouredByTheirCoverage) {
    AddCamera(engine.scene(), {}, Quaternion::identity()).clearFlags = CameraClearFlags::SolidColor;
    ScreenDrawList list;
    ScreenTexture half;
    half.width = 4;
    half.height = 1;
    // Four texels in one row: the left two let nothing through, the right two cover fully.
    half.coverage = {0, 0, 255, 255};
    const int texture = list.AddTexture(half);
    // The quad is 400 pixels wide for 4 texels, so each takes 100. The probe at x = 150 falls in
    // the first texel with coverage 0, the one at x = 450 in the last with 255.
    list.Add(ScreenQuad{{100, 100}, {500, 200}, {0, 0}, {1, 1}, {255, 255, 255, 255}, 0.0f, texture});
    renderer->AddScreenLayer(&list);
    Frames(1);
    Texture2D shot = CaptureScreen();
    const Color32 background = shot.GetPixel(50, 50);
    EXPECT_EQ(shot.GetPixel(150, 150), background) << "no coverage, no colour";
    EXPECT_EQ(shot.GetPixel(450, 150), Color32(255, 255, 255, 255));

    list.texture(texture).coverage = {255, 255, 255, 255};
    // Goes with the new coverage: the version is what tells the renderer that the texture's
    // contents have changed and must be sent again.
    ++list.texture(texture).version;
    Frames(1);
    EXPECT_EQ(CaptureScreen().GetPixel(150, 150), Color32(255, 255, 255, 255)) << "a new version is sent again";

    // The renderer was given the address of a local list, so the layer has to be removed before
    // the test ends. It also shows that a removed layer leaves the plain background.
    renderer->RemoveScreenLayer(&list);
    Frames(1);
    EXPECT_EQ(CaptureScreen().GetPixel(450, 150), background);
}

}  // namespace
