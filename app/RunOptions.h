#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Everything the command line asks of one run.
struct RunOptions {
    static constexpr double kDefaultDeltaTime = 1.0 / 60.0;

    enum class SceneSource { Default, Demo, Named, File };
    SceneSource sceneSource = SceneSource::Default;
    std::string scene;  // a name from the scene list, or a file path

    bool headless = false;
    // The left mouse button also acts as a finger (windowed runs).
    bool mouseTouch = false;
    // The developer overlay is shown from the first frame (windowed runs; F1 toggles it).
    bool devOverlay = false;
    // Frames to run; none runs until the game quits or the process is interrupted.
    std::optional<std::int64_t> frames;
    double deltaTime = kDefaultDeltaTime;
    // --dt was given: windowed runs then take it too, instead of the clock.
    bool fixedDeltaTime = false;
    std::optional<std::uint64_t> seed;
    // Objects and components one load or instantiation may make; none keeps the engine's default.
    std::optional<std::uint64_t> maxObjects;

    std::string inputScript;
    // Where this run's input is recorded for replay; empty: the replays folder in a window.
    std::string recordOut;
    // A windowed run keeps no replay.
    bool noRecord = false;
    // The run begins with the newest recorded ride played back.
    bool replayLast = false;
    std::vector<std::string> traces;
    std::string traceOut;  // empty: standard output
    std::string logOut;
    std::string audioOut;  // a WAV file of the run's sound
    std::vector<std::string> sets;
    std::string settingsDir;
    std::string screenshot;
    std::optional<std::int64_t> screenshotFrame;
    // The screen the user interface lays out on, in pixels; none keeps its default.
    std::optional<std::pair<int, int>> screenSize;
};
