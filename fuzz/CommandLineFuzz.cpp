// The pelmora command line: the input is its arguments, one a line. Any arguments give a run, help or a
// refusal with exit status 2, and a run's options are ones it can honour.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/RunOptions.h"
#include "platform/core/Log.h"

namespace {
constexpr std::size_t kMaxArguments = 64;

std::vector<std::string> Arguments(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args{"pelmora"};
    std::string arg;
    for (std::size_t i = 0; i < size && args.size() < kMaxArguments; ++i) {
        const char c = char(data[i]);
        if (c != '\n') {
            arg += c;
            continue;
        }
        args.push_back(arg);
        arg.clear();
    }
    if (!arg.empty() && args.size() < kMaxArguments) args.push_back(arg);
    return args;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        platform::Log::SetStderrEnabled(false);
        return true;
    }();
    (void)ready;
    const std::vector<std::string> args = Arguments(data, size);
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    RunOptions options;
    const int status = CommandLine::Parse(int(argv.size()), argv.data(), options);
    if (status != CommandLine::kRun) {
        if (status != 0 && status != 2) std::abort();
        return 0;
    }
    if (!std::isfinite(options.deltaTime) || options.deltaTime <= 0.0) std::abort();
    if (options.frames && *options.frames < 0) std::abort();
    return 0;
}
