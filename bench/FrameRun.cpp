#include "bench/FrameRun.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include <sys/resource.h>

#include "bench/AllocationCounter.h"
#include "platform/scene/Engine.h"

namespace bench {

namespace {
// Seconds of CPU the whole process has used, every thread (a software rasteriser's too).
double ProcessSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return seconds(u.ru_utime) + seconds(u.ru_stime);
}
}  // namespace

void RunFrames(benchmark::State& state, platform::Engine& engine, int framesPerIteration, float dt, const char* path) {
    std::uint64_t frames = 0, allocated = 0;
    const double cpuBefore = ProcessSeconds();
    {
        AllocationScope allocations;
        for (auto _ : state) {
            for (int f = 0; f < framesPerIteration; ++f) engine.Frame(dt);
            frames += std::uint64_t(framesPerIteration);
        }
        allocated = allocations.count();
    }
    const double perFrame = double(allocated) / double(frames ? frames : 1);
    state.counters["allocs_per_frame"] = perFrame;
    // Less swayed by other work on a shared machine than the frame time.
    state.counters["process_cpu_ms_per_frame"] = (ProcessSeconds() - cpuBefore) * 1000.0 / double(frames ? frames : 1);
    if (perFrame > 0.0 && !std::getenv("PELMORA_TIME_ANYWAY"))
        state.SkipWithError((std::string("heap allocation ") + path).c_str());
}

}  // namespace bench
