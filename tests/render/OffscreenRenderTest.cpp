#include <gtest/gtest.h>

#include <fstream>

#include "platform/render/HeadlessSurface.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/Engine.h"
#include "tests/render/support/ShowcaseScene.h"

using namespace platform;

namespace {

TEST(OffscreenRenderTest, Showcase) {
    std::string error;
    auto surface = HeadlessSurface::Open(1280, 720, error);
    if (!surface) GTEST_SKIP() << error;
    Engine engine;
    auto renderer = Renderer::Create(std::move(surface), error);
    ASSERT_TRUE(renderer) << error;
    Renderer& r = engine.AddSystem(std::move(renderer));
    render_test::Showcase scene;
    scene.Build(engine);
    r.AddScreenLayer(&scene.buttons);
    scene.Run(engine);
    Texture2D shot = render_test::CaptureScreen();
    const auto png = shot.EncodeToPNG();
    std::ofstream("offscreen.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
}

}  // namespace
