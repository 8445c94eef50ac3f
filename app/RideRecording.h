#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "app/RunOptions.h"
#include "platform/input/ReplayHeader.h"

namespace platform {
class Engine;
class InputRecorder;
class InputScript;
}  // namespace platform

// Records a run's input for replay: into --record FILE, or (a windowed run without --no-record or
// --input) into a new file of the replays folder, keeping the last ten. The file is written once, whole, when
// the run ends, so that nothing is written while riding.
class RideRecording {
public:
    // The build and the scene as a recording names them.
    static std::string BuildId();
    static std::string SceneVersion(const RunOptions& options, platform::Engine& engine);

    // Adds the recorder when the run records; call once the scene is loaded, after the input systems.
    // False with error when --record cannot be written (checked before the first frame).
    bool Attach(const RunOptions& options, platform::Engine& engine, std::uint64_t seed, std::string& error);
    // Writes the file; false after one error line when it could not be written.
    bool Finish();

    // One warning per difference between a replayed script and this run.
    static void WarnIfOther(const platform::ReplayHeader& header, const RunOptions& options, platform::Engine& engine);

private:
    std::filesystem::path file_;
    bool inFolder_ = false;
    platform::InputRecorder* recorder_ = nullptr;
};
