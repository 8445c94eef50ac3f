#pragma once

// Rides a code-built kit bike headlessly. Frames are 1/60 s unless a test asks for another length;
// physics steps are 0.02 s. Controls come from an input script through the bike's keyboard input.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"

namespace tollan_test {

using namespace platform;

class TollanScenario : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        Input::Reset();
        Log::BeginCapture();
    }
    void TearDown() override { Log::EndCapture(); }

    // The controls, as an input script; frames count from the next Frame().
    void Controls(const std::string& script) {
        std::string error;
        auto parsed = InputScript::Parse(script, "scenario.input", error);
        ASSERT_TRUE(parsed) << error;
        engine.AddSystem(std::make_unique<InputSystem>(std::move(*parsed)));
    }

    void Frame() { engine.Frame(frame); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Runs frames while watching each one; stops early when watch returns false.
    void Frames(int n, const std::function<bool()>& watch) {
        for (int i = 0; i < n; ++i) {
            Frame();
            if (!watch()) return;
        }
    }
    int FramesIn(float seconds) const { return int(std::lround(seconds / frame)); }
    void Seconds(float s) { Frames(FramesIn(s)); }

    Engine engine;
    float frame = 1.0f / 60.0f;
};

}  // namespace tollan_test
