#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bench/GroundMesh.h"
#include "bench/peer/Fleet.h"

namespace bench {

// How the peer benchmark runs: for each fleet size, the three fleets on one ground, warmed up, then
// timed in interleaved rounds (each round runs every fleet once, the order turning from round to round)
// so that a change of machine load falls on all three alike.
struct PeerOptions {
    std::vector<int> sizes{500, 1000, 2000, 4000};
    int rounds = 5;
    float roundSeconds = 1.0f;
    float warmupSeconds = 2.0f;
    float maxSpeed = 25.0f;  // m/s, for every kind, so that all stay on the ground for the whole run
    std::string only;        // one kind alone ("Kestrel", "peer" or "floor"), for profiling; empty: all
};

// One fleet's figures at one size.
struct FleetResult {
    const char* name = "";
    std::vector<double> microsPerVehicleStep;  // one per round
    double meanSpeed = 0.0;
    int onGround = 0;
};

struct SizeResult {
    int vehicles = 0;
    std::vector<FleetResult> fleets;  // Kestrel first, unless only another kind ran
    // Heap blocks per frame of the Kestrel fleet: through operator new (ours), and taken by the simulation
    // library itself (counted by our physics layer, which installs its allocator).
    double kestrelAllocationsPerFrame = 0.0;
    double kestrelLibraryAllocationsPerFrame = 0.0;
    double residentMiB = 0.0;  // once the fleets of this size are built
};

class PeerRun {
public:
    explicit PeerRun(PeerOptions options);
    SizeResult Measure(int vehicles);

private:
    std::vector<std::unique_ptr<Fleet>> Build(int vehicles);
    // Wall-clock seconds for the frames of simulated seconds.
    static double Ride(Fleet& fleet, float seconds);

    PeerOptions options_;
    GroundMesh ground_;
};

}  // namespace bench
