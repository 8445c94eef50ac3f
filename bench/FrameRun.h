#pragma once

#include <benchmark/benchmark.h>

namespace platform {
class Engine;
}

namespace bench {

// Runs framesPerIteration frames of dt per benchmark iteration and reports the heap allocations and
// the CPU time of the whole process per frame; any allocation fails the benchmark with the message given ("on the
// riding path"). With PELMORA_TIME_ANYWAY set the time is still reported, for profiling a path that allocates.
void RunFrames(benchmark::State& state, platform::Engine& engine, int framesPerIteration, float dt, const char* path);

}  // namespace bench
