/*
 * Parses script text and gives it to the input system of an engine that is stepped by hand, 0.02
 * seconds at a time; UseScript comes before the first Frame, so that script frame 0 is the first
 * one run.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"

// An engine whose input comes from a script given as text.
class InputScriptFixture : public ::testing::Test {
protected:
    void UseScript(const std::string& text) {
        std::string error;
        auto script = platform::InputScript::Parse(text, "test.input", error);
        ASSERT_TRUE(script) << error;
        engine.AddSystem(std::make_unique<platform::InputSystem>(std::move(*script)));
    }
    void Frame() { engine.Frame(0.02f); }

    platform::Engine engine;
};
