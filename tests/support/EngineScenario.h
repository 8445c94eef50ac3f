#pragma once

// A headless engine stepped frame by frame: its controls as an input script, its log captured, scenes
// loaded from files as the game loads them, and components' values read by their reflected names. The
// base of the kits', physics, camera and rig fixtures.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/data/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"
#include "tests/support/FieldValue.h"

class EngineScenario : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Input::Reset();
        platform::Log::BeginCapture();
    }
    void TearDown() override { platform::Log::EndCapture(); }

    // The controls, as an input script; frames count from the next Frame().
    void Controls(const std::string& script) {
        std::string error;
        auto parsed = platform::InputScript::Parse(script, "scenario.input", error);
        ASSERT_TRUE(parsed) << error;
        engine.AddSystem(std::make_unique<platform::InputSystem>(std::move(*parsed)));
    }

    // Loads a scene file as the game does, its templates and models from the game's assets.
    void LoadSceneFile(const std::filesystem::path& file) {
        if (!scenes_)
            scenes_ = &engine.AddSystem(std::make_unique<platform::SceneManager>(engine, SourceDir() / "assets"));
        std::string error;
        ASSERT_TRUE(scenes_->LoadSceneFile(file, error)) << error;
    }
    static std::filesystem::path SourceDir() { return PELMORA_SOURCE_DIR; }

    void Frame() { engine.Frame(frameTime); }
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
    int FramesIn(float seconds) const { return int(std::lround(seconds / frameTime)); }
    void Seconds(float s) { Frames(FramesIn(s)); }

public:
    // A component's reflected value by its field path (see FieldValue); a path that does not read fails.
    static float Value(const platform::Component& c, std::string_view field) {
        const FieldValue v(c, field);
        EXPECT_TRUE(v.ok()) << field << ": " << v.error();
        return float(v.Number());
    }
    static bool Flag(const platform::Component& c, std::string_view field) { return Value(c, field) != 0.0f; }
    static platform::Vector3 VectorValue(const platform::Component& c, std::string_view field) {
        const FieldValue v(c, field);
        EXPECT_TRUE(v.ok()) << field << ": " << v.error();
        return v.Vector();
    }

protected:
    platform::Engine engine;
    // The length of one frame in seconds.
    float frameTime = 1.0f / 60.0f;

private:
    platform::SceneManager* scenes_ = nullptr;
};
