// The cost of a Kestrel bike per frame, as a plain program that builds for the desktop and for the
// browser's WebAssembly alike (no benchmark library there): N bikes on the 100,352-triangle rolling
// ground with the weaving rider, headless at 60 frames a second, timed over five simulated seconds
// after two of settling. Prints the time per bike and frame; the two builds' figures compare the
// engines of one code.
// Usage: bench_kestrel_fleet [BIKES]   (default 200)
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "bench/WeavingFleet.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

using namespace platform;

int main(int argc, char** argv) {
    const int bikes = argc > 1 ? std::atoi(argv[1]) : 200;
    if (bikes < 1 || bikes > 100000) {
        std::fprintf(stderr, "bench_kestrel_fleet: BIKES must be 1 to 100000\n");
        return 2;
    }
    Log::SetStderrEnabled(false);
    Engine engine;
    Scene& scene = engine.scene();
    bench::BuildWeavingFleet(scene, bikes);
    constexpr float kDt = 1.0f / 60.0f;
    constexpr int kSettle = 120, kTimed = 300;
    for (int i = 0; i < kSettle; ++i) engine.Frame(kDt);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kTimed; ++i) engine.Frame(kDt);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%d bikes: %.2f us per bike and frame, %.2f simulated seconds per second\n", bikes,
                seconds * 1e6 / (double(bikes) * kTimed), kTimed * double(kDt) / seconds);
    return 0;
}
