#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/FrameLoop.h"
#include "app/LogFileScope.h"
#include "app/OutputFile.h"
#include "app/RideRecording.h"
#include "app/RunOptions.h"
#include "platform/audio/WavWriter.h"

namespace platform {
class Engine;
class InputScript;
struct ReplayHeader;
}  // namespace platform
class TraceRecorder;

// The pelmora executable: reads the command line, sets up the outputs, the input, the scene and the
// traces, runs the frames and reports. Every refusal is one ERROR log line and exit status 2, before
// the first frame; an output (trace, log or sound) that cannot be written completely gives 1.
class PelmoraApp {
public:
    static constexpr int kExitOk = 0;
    static constexpr int kExitOutputFailed = 1;
    static constexpr int kExitUsage = 2;

    // Start's result when frames follow.
    static constexpr int kRunning = -1;

    PelmoraApp();
    ~PelmoraApp();
    PelmoraApp(const PelmoraApp&) = delete;
    PelmoraApp& operator=(const PelmoraApp&) = delete;

    // The whole run.
    int Run(int argc, const char* const* argv);
    int Run(const RunOptions& options);

    // The same run in three parts, for a caller that gives control back between frames (a browser):
    // everything before the first frame (kRunning, or the exit status of a refused run), one frame at a
    // time (false once the run is over), and what follows the last frame (the exit status). One run
    // per object.
    int Start(const RunOptions& options);
    bool Step();
    int Finish();
    // Between Start and Finish; nullptr otherwise.
    platform::Engine* engine() const { return engine_.get(); }

private:
    // Everything after the log file is open.
    int StartLogged();
    // The run's end after the last frame, before the log closes.
    int FinishLogged();
    bool AfterFrame();
    // Refusals that need several flags together (a screenshot frame past the run).
    static bool CheckSupported(const RunOptions& options, std::string& error);
    static bool UseSettingsDir(const RunOptions& options, std::string& error);
    static void LimitCreation(const RunOptions& options, platform::Engine& engine);
    // --seed, else a recorded ride's, else a fresh one.
    static std::uint64_t SeedRandom(const RunOptions& options, const platform::InputScript& script);
    // The stored settings a recorded ride began with (its character).
    static void UseRecordedSettings(const platform::ReplayHeader& header);
    static void HonourFrameTime(platform::Engine& engine, double deltaTime);
    // The input (with the script, if any), the physics world and the sound: a loopback device for
    // --audio-out, the sound card in a windowed run, none otherwise.
    static void AddSystems(const RunOptions& options, platform::Engine& engine, platform::InputScript script);
    // The --input script, or an empty one; false with error when it cannot be read.
    static bool LoadScript(const RunOptions& options, platform::InputScript& script, std::string& error);
    static void AddAudio(const RunOptions& options, platform::Engine& engine);
    // --replay-last: false with error when there is nothing to play.
    static bool ReplayLast(platform::Engine& engine, std::string& error);
    // Nothing to record without --audio-out; otherwise false with error when refused.
    static bool AddAudioOut(const RunOptions& options, platform::Engine& engine, platform::WavWriter& file,
                            std::string& error);
    // Nothing to record without --trace or --trace-out; otherwise false with error when refused.
    static bool AddTrace(const RunOptions& options, platform::Engine& engine, OutputFile& file,
                         TraceRecorder*& recorder, std::string& error);
    int FramesResult();
    static int Refuse(const std::string& error);
    int FinishLog(int status);
    void EndEngine();

    RunOptions options_;
    OutputFile logFile_;
    std::optional<LogFileScope> logScope_;
    OutputFile traceFile_;  // these two outlive the engine, whose recorders write to them
    platform::WavWriter audioFile_;
    std::unique_ptr<platform::Engine> engine_;
    TraceRecorder* recorder_ = nullptr;
    std::unique_ptr<FrameLoop> loop_;
    RideRecording* recording_ = nullptr;  // the engine's
    bool shotTaken_ = false;
    std::string shotError_;
};
