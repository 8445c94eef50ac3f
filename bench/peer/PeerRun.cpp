/*
 * Times vehicle fleets against each other at one size and reduces each ride to a cost per vehicle
 * and step. Measure builds the fleets on the ground the runner owns, rides each through the
 * warm-up, then rides them in turn with the clock, step counts and allocation counters read around
 * each ride. The fleets last for one Measure call, so nothing carries over to the next size but
 * the ground and the options.
 */
#include "bench/peer/PeerRun.h"

#include <chrono>
#include <cmath>
#include <string_view>

#include "bench/AllocationCounter.h"
#include "bench/peer/KestrelFleet.h"
#include "bench/peer/Placement.h"
#include "bench/peer/RayBodyFleet.h"
#include "bench/peer/RaycastVehicleFleet.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/support/ProcessMemory.h"

namespace bench {

namespace {
constexpr float kFrame = 1.0f / 60.0f;
constexpr unsigned kSeed = 7;

std::uint64_t LibraryAllocations() { return platform::PhysicsWorld::simulationAllocationCount(); }
}  // namespace

PeerRun::PeerRun(PeerOptions options)
    : options_(std::move(options)), ground_(GroundMesh::Rolling(224, 2400.0f)) {}  // 100,352 triangles

// One placement list serves each kind, so index i starts at the same spot, heading and phase in
// each fleet. A filter that matches no kind gives an empty list, which Measure tolerates because
// its inner loop, with the modulo, then never runs.
std::vector<std::unique_ptr<Fleet>> PeerRun::Build(int vehicles) {
    const std::vector<Placement> placements = Placement::Grid(vehicles, kSeed);
    std::vector<std::unique_ptr<Fleet>> fleets;
    const auto wanted = [&](const char* kind) { return options_.only.empty() || options_.only == kind; };
    if (wanted("Kestrel")) fleets.push_back(std::make_unique<KestrelFleet>(ground_, placements, options_.maxSpeed));
    if (wanted("peer")) fleets.push_back(std::make_unique<RaycastVehicleFleet>(ground_, placements, options_.maxSpeed));
    if (wanted("floor")) fleets.push_back(std::make_unique<RayBodyFleet>(ground_, placements, options_.maxSpeed));
    return fleets;
}

double PeerRun::Ride(Fleet& fleet, float seconds) {
    const int frames = int(std::lround(seconds / kFrame));
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) fleet.Frame(kFrame);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

SizeResult PeerRun::Measure(int vehicles) {
    std::vector<std::unique_ptr<Fleet>> fleets = Build(vehicles);
    SizeResult result;
    result.vehicles = vehicles;
    result.residentMiB = double(process_memory::ResidentBytes()) / (1024.0 * 1024.0);
    for (auto& fleet : fleets) Ride(*fleet, options_.warmupSeconds);  // Start, pools, skidmarks, speed

    result.fleets.resize(fleets.size());
    std::uint64_t kestrelAllocations = 0, kestrelLibraryAllocations = 0;
    long long kestrelFrames = 0;
    for (int round = 0; round < options_.rounds; ++round)
        for (std::size_t k = 0; k < fleets.size(); ++k) {
            // With three fleets, round 0 runs 0, 1, 2 and round 1 runs 1, 2, 0. Results go under
            // the fleet's own index, not its turn.
            const std::size_t index = (std::size_t(round) + k) % fleets.size();
            Fleet& fleet = *fleets[index];
            const long long stepsBefore = fleet.steps();
            const std::uint64_t allocationsBefore = AllocationCount(), libraryBefore = LibraryAllocations();
            const double seconds = Ride(fleet, options_.roundSeconds);
            if (fleet.name() == std::string_view("Kestrel")) {
                kestrelAllocations += AllocationCount() - allocationsBefore;
                kestrelLibraryAllocations += LibraryAllocations() - libraryBefore;
                kestrelFrames += std::lround(options_.roundSeconds / kFrame);
            }
            // Divides by the steps really taken, not by frames, since a fleet may step at another
            // rate than 60 a second. For 1,000 vehicles and 50 steps, 0.01 s gives 0.2
            // microseconds.
            const double vehicleSteps = double(fleet.size()) * double(fleet.steps() - stepsBefore);
            result.fleets[index].microsPerVehicleStep.push_back(vehicleSteps > 0 ? 1e6 * seconds / vehicleSteps : 0.0);
        }
    for (std::size_t i = 0; i < fleets.size(); ++i) {
        result.fleets[i].name = fleets[i]->name();
        result.fleets[i].meanSpeed = fleets[i]->MeanSpeed();
        result.fleets[i].onGround = fleets[i]->OnGround();
    }
    // One frame stands in when the Kestrel fleet did not run, so the ratios come out as 0 instead
    // of 0/0.
    const double frames = double(kestrelFrames ? kestrelFrames : 1);
    result.kestrelAllocationsPerFrame = double(kestrelAllocations) / frames;
    result.kestrelLibraryAllocationsPerFrame = double(kestrelLibraryAllocations) / frames;
    return result;
}

}  // namespace bench
