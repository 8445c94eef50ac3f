#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/AssetLibrary.h"
#include "platform/data/SceneBuilder.h"
#include "platform/data/SceneWriter.h"
#include "platform/scene/Engine.h"
#include "tests/data/DataTestTypes.h"
#include "tests/services/TempDir.h"

// The test assets folder beside these tests, the test component types, and helpers to write files.
class DataFixture : public ::testing::Test {
protected:
    static std::filesystem::path AssetsRoot() {
        return std::filesystem::path(PELMORA_SOURCE_DIR) / "tests/data/assets";
    }

    void SetUp() override {
        datatest::RegisterTypes();
        platform::Log::SetStderrEnabled(false);
        platform::Time::setFixedDeltaTime(platform::Time::kDefaultFixedDeltaTime);
    }
    void TearDown() override { platform::Log::SetStderrEnabled(true); }

    static void WriteFile(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    // A scene file built into a scene of its own (Awake run), or nullptr with the error line.
    std::unique_ptr<platform::Scene> Load(platform::AssetLibrary& library, const std::filesystem::path& file,
                                          std::string& error) {
        auto data = library.LoadSceneFile(file, error);
        if (!data) return nullptr;
        return platform::SceneBuilder::Build(*data, nullptr, file.stem().string(), &library.settings());
    }

    static platform::Json Save(const platform::Scene& scene) {
        platform::Json out;
        std::string error;
        platform::SceneWriter writer;
        EXPECT_TRUE(writer.WriteScene(scene, out, error)) << error;
        return out;
    }
};
