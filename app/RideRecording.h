#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "app/RunOptions.h"
#include "platform/input/ReplayHeader.h"
#include "platform/scene/EngineSystem.h"

namespace platform {
class Engine;
class InputRecorder;
class Scene;
}  // namespace platform

// Records each ride for replay: into --record FILE (each ride in place of the last), or (a windowed run
// without --no-record or --input) into a new file of the replays folder, keeping the last ten. A ride
// is one visit to a scene other than the scene list's first (the menu): from its load to the next
// scene load. It begins as a run does, the clock from zero and the random source seeded afresh (the
// run's seed for the first scene), so that a replay that begins the same way plays it exactly. The
// file is written whole when the ride ends (its scene goes, or the run ends), never while riding; a
// crash loses only the ride under way.
class RideRecording final : public platform::EngineSystem {
public:
    // The build and the scene as a recording names them.
    static std::string BuildId();
    // The content hash of the first scene of the run, or of a scene of the scene list by name.
    static std::string SceneVersion(const RunOptions& options, platform::Engine& engine);
    static std::string SceneVersion(const std::string& sceneName, platform::Engine& engine);

    // Adds the recording to the engine when the run records (nullptr otherwise, and then error is
    // empty); call once the first scene is loaded, after the input systems. nullptr with error when
    // --record cannot be written (checked before the first frame).
    static RideRecording* Attach(const RunOptions& options, platform::Engine& engine, std::uint64_t seed,
                                 std::string& error);
    // Writes the ride under way; false after one error line when it could not be written.
    bool Finish();

    void OnSceneUnloading(platform::Engine& engine, platform::Scene& scene) override;

    // One warning per difference between a replayed script and the scene it plays in.
    static void WarnIfOther(const platform::ReplayHeader& header, const std::string& sceneVersion);

private:
    RideRecording(std::filesystem::path file, bool inFolder) : file_(std::move(file)), inFolder_(inFolder) {}
    // Whether a scene of this name is a ride.
    static bool IsRide(const std::string& name, platform::Engine& engine);
    void Begin(const std::string& name, std::uint64_t seed, std::string sceneVersion);
    void SceneBuilt(platform::Engine& engine, const std::string& name);

    // --record's file, or the replays folder.
    std::filesystem::path file_;
    bool inFolder_ = false;
    // The ride under way's file in the folder.
    std::filesystem::path current_;
    platform::InputRecorder* recorder_ = nullptr;
};
