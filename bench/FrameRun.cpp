/*
 * Runs the timed engine frames inside an AllocationScope and turns its count into the per-frame
 * figure that decides whether the benchmark fails.
 */
#include "bench/FrameRun.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "bench/AllocationCounter.h"
#include "platform/scene/Engine.h"

namespace bench {

void RunFrames(benchmark::State& state, platform::Engine& engine, int framesPerIteration, float dt, const char* path) {
    std::uint64_t frames = 0, allocated = 0;
    {
        AllocationScope allocations;
        for (auto _ : state) {
            for (int f = 0; f < framesPerIteration; ++f) engine.Frame(dt);
            frames += std::uint64_t(framesPerIteration);
        }
        // Read before the counters and message below, whose own allocations must not count.
        allocated = allocations.count();
    }
    // Three allocations in 60 frames give 0.05, enough to fail.
    const double perFrame = double(allocated) / double(frames ? frames : 1);
    state.counters["allocs_per_frame"] = perFrame;
    if (perFrame > 0.0 && !std::getenv("PELMORA_TIME_ANYWAY"))
        state.SkipWithError((std::string("heap allocation ") + path).c_str());
}

}  // namespace bench
