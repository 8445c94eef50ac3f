// Kestrel bikes against Bullet's own ray-cast vehicle (the peer) and against bare bodies casting two
// rays each (the floor), N of each on the same 100,352-triangle ground, in one program and one run.
// Prints the cost per vehicle per physics step of each, the ratios Kestrel/peer and Kestrel/floor with
// their spread over interleaved rounds, the Kestrel allocations per frame and the peak memory.
//
//   bench_peer [--vehicles 500,1000,2000,4000] [--rounds 5] [--seconds 1] [--warmup 2] [--only KIND]
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include <CLI/CLI.hpp>

#include "bench/peer/PeerRun.h"
#include "bench/peer/Spread.h"
#include "platform/core/Log.h"
#include "tests/support/ProcessMemory.h"

namespace {

using bench::FleetResult;
using bench::SizeResult;
using bench::Spread;

std::vector<double> Ratios(const FleetResult& a, const FleetResult& b) {
    std::vector<double> ratios;
    for (std::size_t r = 0; r < a.microsPerVehicleStep.size() && r < b.microsPerVehicleStep.size(); ++r)
        if (b.microsPerVehicleStep[r] > 0) ratios.push_back(a.microsPerVehicleStep[r] / b.microsPerVehicleStep[r]);
    return ratios;
}

void PrintHeader() {
    std::printf("%8s  %-8s %22s %12s %22s %11s %10s\n", "vehicles", "kind", "us/vehicle/step", "sim s per s",
                "Kestrel / kind", "mean speed", "on ground");
}

void PrintKestrelNote(const SizeResult& size) {
    const Spread cost = Spread::Of(size.fleets.front().microsPerVehicleStep);
    std::printf(
        "%8s  Kestrel: %.0f bikes would run in real time at this cost; heap allocations per frame: %.3f "
        "ours, %.3f in the simulation library; %.0f MiB resident once the fleets were built\n",
        "", cost.median > 0 ? 1e6 / (50.0 * cost.median) : 0.0, size.kestrelAllocationsPerFrame,
        size.kestrelLibraryAllocationsPerFrame, size.residentMiB);
}

void PrintSize(const SizeResult& size) {
    const FleetResult& kestrel = size.fleets.front();
    const bool compare = kestrel.name == std::string_view("Kestrel");
    for (const FleetResult& fleet : size.fleets) {
        const Spread cost = Spread::Of(fleet.microsPerVehicleStep);
        // 50 steps per simulated second: the simulated seconds each wall-clock second gives.
        const double simulated = cost.median > 0 ? 1e6 / (50.0 * cost.median * size.vehicles) : 0.0;
        char ratio[64] = "";
        if (compare && &fleet != &kestrel) {
            const Spread r = Spread::Of(Ratios(kestrel, fleet));
            std::snprintf(ratio, sizeof ratio, "%.2f (%.2f-%.2f)", r.median, r.min, r.max);
        }
        char costText[64];
        std::snprintf(costText, sizeof costText, "%.3f (%.3f-%.3f)", cost.median, cost.min, cost.max);
        std::printf("%8d  %-8s %22s %12.2f %22s %7.1f m/s %5d/%d\n", size.vehicles, fleet.name, costText, simulated,
                    ratio, fleet.meanSpeed, fleet.onGround, size.vehicles);
    }
    if (compare) PrintKestrelNote(size);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    bench::PeerOptions options;
    CLI::App app{"Kestrel bikes against Bullet's ray-cast vehicle and bare two-ray bodies"};
    app.add_option("--vehicles", options.sizes, "fleet sizes, each run in turn")
        ->delimiter(',')
        ->check(CLI::Range(1, 100000));
    app.add_option("--rounds", options.rounds, "interleaved timed rounds per size")->check(CLI::Range(1, 1000));
    app.add_option("--seconds", options.roundSeconds, "simulated seconds per fleet and round")
        ->check(CLI::Range(0.1, 600.0));
    app.add_option("--warmup", options.warmupSeconds, "simulated seconds before timing")->check(CLI::Range(0.0, 600.0));
    app.add_option("--only", options.only, "run one kind alone, for profiling")
        ->check(CLI::IsMember({"Kestrel", "peer", "floor"}));
    CLI11_PARSE(app, argc, argv);
    platform::Log::SetStderrEnabled(false);

    std::printf(
        "%d rounds of %g simulated s per fleet (60 frames, 50 physics steps per s) after %g s of warm-up; "
        "spread is min-max over rounds\n",
        options.rounds, double(options.roundSeconds), double(options.warmupSeconds));
    PrintHeader();
    bench::PeerRun run(options);
    for (const int vehicles : options.sizes) PrintSize(run.Measure(vehicles));
    std::printf("peak resident memory: %.0f MiB\n", double(process_memory::PeakResidentBytes()) / (1024.0 * 1024.0));
    return 0;
}
