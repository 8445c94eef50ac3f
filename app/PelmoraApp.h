#pragma once

#include <cstdint>
#include <string>

#include "app/RunOptions.h"

namespace platform {
class Engine;
class WavWriter;
}  // namespace platform
class OutputFile;
class TraceRecorder;

// The pelmora executable: reads the command line, sets up the outputs, the input, the scene and the
// traces, runs the frames and reports. Every refusal is one ERROR log line and exit status 2, before
// the first frame; an output (trace, log or sound) that cannot be written completely gives 1.
class PelmoraApp {
public:
    static constexpr int kExitOk = 0;
    static constexpr int kExitOutputFailed = 1;
    static constexpr int kExitUsage = 2;

    int Run(int argc, const char* const* argv);
    int Run(const RunOptions& options);

private:
    // Everything after the log file is open.
    static int RunLogged(const RunOptions& options);
    // Refusals that need several flags together (a screenshot frame past the run).
    static bool CheckSupported(const RunOptions& options, std::string& error);
    static bool UseSettingsDir(const RunOptions& options, std::string& error);
    static void LimitCreation(const RunOptions& options, platform::Engine& engine);
    static std::uint64_t SeedRandom(const RunOptions& options);
    static void HonourFrameTime(platform::Engine& engine, double deltaTime);
    // The input (with the script, if any), the physics world and the sound: a loopback device for
    // --audio-out, the sound card in a windowed run, none otherwise.
    static bool AddSystems(const RunOptions& options, platform::Engine& engine, std::string& error);
    static void AddAudio(const RunOptions& options, platform::Engine& engine);
    // Nothing to record without --audio-out; otherwise false with error when refused.
    static bool AddAudioOut(const RunOptions& options, platform::Engine& engine, platform::WavWriter& file,
                            std::string& error);
    // Nothing to record without --trace or --trace-out; otherwise false with error when refused.
    static bool AddTrace(const RunOptions& options, platform::Engine& engine, OutputFile& file,
                         TraceRecorder*& recorder, std::string& error);
    static int Frames(const RunOptions& options, platform::Engine& engine, TraceRecorder* recorder,
                      OutputFile& traceFile);
    static int Refuse(const std::string& error);
};
