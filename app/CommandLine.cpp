/*
 * Runs the two stages of reading the flags, CLI11's parse and then ToOptions, and turns a failure
 * of either into one log line and status 2.
 */
#include "app/CommandLine.h"

#include <cstdio>

#include "app/CommandLineFlags.h"
#include "platform/core/Log.h"

namespace {
// CLI11's messages may span lines; the run's error is always one.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}
}  // namespace

int CommandLine::Parse(int argc, const char* const* argv, RunOptions& options) {
    CommandLineFlags flags;
    try {
        flags.app().parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp derives from ParseError, so its handler has to come first; otherwise --help
        // would be logged as an error and give 2.
        std::fputs(flags.app().help().c_str(), stdout);
        return 0;
    } catch (const CLI::ParseError& e) {
        platform::Log::Error(OneLine(e.what()) + " (pelmora --help lists the flags)");
        return 2;
    }
    std::string error;
    if (!flags.ToOptions(options, error)) {
        platform::Log::Error(error);
        return 2;
    }
    return kRun;
}
