#pragma once

#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/RunOptions.h"

// The flags as CLI11 reads them: text first, so that every value is checked with our own message.
class CommandLineFlags {
public:
    CommandLineFlags();
    CLI::App& app() { return app_; }
    // Converts and checks the values; false with the message of the first bad one.
    bool ToOptions(RunOptions& options, std::string& error) const;

private:
    void AddSceneFlags();
    void AddRunFlags();
    void AddOutputFlags();
    void ConvertScene(RunOptions& options) const;
    bool ConvertRun(RunOptions& options, std::string& error) const;
    bool ConvertScreen(RunOptions& options, std::string& error) const;

    CLI::App app_;
    std::string scene_, sceneFile_;
    bool demo_ = false;
    bool headless_ = false;
    bool mouseTouch_ = false;
    bool devOverlay_ = false;
    std::string frames_, seconds_, dt_, seed_, maxObjects_;
    std::string input_;
    std::string record_;
    bool noRecord_ = false;
    bool replayLast_ = false;
    std::vector<std::string> traces_;
    std::string traceOut_, logOut_, audioOut_;
    std::vector<std::string> sets_;
    std::string settingsDir_;
    std::string screenshot_, screenshotFrame_;
    std::string screenSize_;
};
