#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/render/HeadlessSurface.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/Engine.h"
#include "tests/render/support/KeepPicture.h"

namespace render_test {

// An engine drawing into a 1280x720 offscreen picture; the test is skipped where no offscreen
// context can be had.
class OffscreenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        auto surface = platform::HeadlessSurface::Open(1280, 720, error);
        if (!surface) GTEST_SKIP() << error;
        auto made = platform::Renderer::Create(std::move(surface), error);
        ASSERT_TRUE(made) << error;
        renderer = &engine.AddSystem(std::move(made));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60.0f);
    }

    platform::Engine engine;
    platform::Renderer* renderer = nullptr;
};

}  // namespace render_test
