#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Rect.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "tests/render/support/OffscreenFixture.h"
#include "tests/render/support/ShowcaseProbes.h"
#include "tests/render/support/ShowcaseScene.h"
#include "tests/render/support/TestMeshes.h"

using namespace platform;
using namespace render_test;

namespace {

// Rows of posts on a lawn under a low sun, so that long soft shadows cross the ground and other posts,
// with a see-through pane among them; on a software rasteriser the sun's visibility is then filtered
// once a pixel.
class SunPerPixelTest : public OffscreenFixture {
protected:
    Camera* camera = nullptr;
    Light* sun = nullptr;
    RenderSettings* air = nullptr;

    void SetUp() override {
        OffscreenFixture::SetUp();
        if (!renderer) return;
        Scene& scene = engine.scene();
        camera = &AddCamera(scene, {0, 9, -24}, Quaternion::Euler(22, 0, 0));
        sun = &scene.CreateGameObject("Sun").AddComponent<Light>();
        sun->transform().setRotation(Quaternion::Euler(35, -40, 0));
        air = &scene.CreateGameObject("Air").AddComponent<RenderSettings>();
        AddSolid(scene, "Ground", Plane(80.0f, 16), Paint({120, 170, 90, 255}), {});
        auto post = Box({1, 4, 1});
        for (int i = 0; i < 24; ++i)
            AddSolid(scene, "Post", post, Paint({220, 200, 170, 255}),
                     {float(i % 6) * 4.0f - 10.0f, 2.0f, float(i / 6) * 5.0f - 6.0f});
        Material pane = Paint({40, 60, 200, 120});
        pane.transparent = true;
        AddSolid(scene, "Pane", Box({4, 3, 0.2f}), pane, {1, 1.5f, -10});
    }

    Texture2D Draw(bool perPixel, const std::function<Texture2D()>& capture) {
        renderer->setSunPerPixel(perPixel);
        Frames(2);
        return capture();
    }
};

struct Framing {
    const char* name;
    std::function<void(Camera&, Light&, RenderSettings&)> set;
};

// Against every sample filtering the map: the same shadows, but on the edges of things, where the
// samples of a pixel share the visibility of the surface at its centre. Also where the camera draws
// into part of the screen only, or into a texture, or after another camera.
TEST_F(SunPerPixelTest, ShadowsFilteredOncePerPixelLookAsWhenEverySampleFiltersThem) {
    if (!renderer->softwareRasterizer()) GTEST_SKIP() << "only software rasterisers take the per-pixel pass";
    const auto screen = [] { return CaptureScreen(); };
    const Framing framings[] = {
        {"the whole screen", [](Camera&, Light&, RenderSettings&) {}},
        {"the right half",
         [](Camera& c, Light&, RenderSettings&) {
             c.rect = {0.5f, 0.25f, 0.5f, 0.75f};
         }},
        {"hard shadows",
         [](Camera& c, Light& s, RenderSettings&) {
             c.rect = {0, 0, 1, 1};
             s.shadows = LightShadows::Hard;
         }},
        // The far posts, beyond the reach, are in full sun in front of shadowed ground.
        {"shadows reaching half the posts",
         [](Camera&, Light& s, RenderSettings& a) {
             s.shadows = LightShadows::Soft;
             a.shadowDistance = 30.0f;
         }},
    };
    for (const Framing& f : framings) {
        SCOPED_TRACE(f.name);
        f.set(*camera, *sun, *air);
        const LightShadows shadows = sun->shadows;
        sun->shadows = LightShadows::None;
        const Texture2D lit = Draw(false, screen);
        sun->shadows = shadows;
        const Texture2D everySample = Draw(false, screen);
        const Texture2D perPixel = Draw(true, screen);
        KeepPicture(perPixel, std::string("sun-per-pixel ") + f.name);
        const PictureDifference d = Compare(everySample, perPixel, 8);
        EXPECT_LT(d.mean, 0.5);
        EXPECT_LT(d.shareOff, 0.01);
        EXPECT_GT(Compare(lit, perPixel, 8).shareOff, 0.01) << "the shadows show at all";
    }
}

TEST_F(SunPerPixelTest, ATextureTargetAndASecondCameraReadTheirOwnVisibility) {
    if (!renderer->softwareRasterizer()) GTEST_SKIP() << "only software rasterisers take the per-pixel pass";
    // A second camera of another size into a texture, drawn first, looking the other way.
    Camera& other = AddCamera(engine.scene(), {0, 6, 30}, Quaternion::Euler(15, 180, 0));
    other.depth = -1.0f;
    RenderTexture target(400, 300, 24);
    other.targetTexture = &target;
    const auto texture = [&] {
        Texture2D picture(400, 300);
        RenderTexture::setActive(&target);
        EXPECT_TRUE(picture.ReadPixels(Rect(0, 0, 400, 300), 0, 0));
        RenderTexture::setActive(nullptr);
        return picture;
    };
    const Texture2D screenEvery = Draw(false, [] { return CaptureScreen(); });
    const Texture2D textureEvery = texture();
    const Texture2D screenPixel = Draw(true, [] { return CaptureScreen(); });
    const Texture2D texturePixel = texture();
    KeepPicture(texturePixel, "sun-per-pixel texture");
    EXPECT_LT(Compare(screenEvery, screenPixel, 8).shareOff, 0.01);
    EXPECT_LT(Compare(textureEvery, texturePixel, 8).shareOff, 0.01);
    other.targetTexture = nullptr;
}

}  // namespace
