#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/soak/SoakOptions.h"
#include "tests/soak/SoakResult.h"

namespace platform {
class Engine;
}
class BikeWatch;

// Rides one scene headless at full speed under random controls (60 frames and 50 physics steps per
// simulated second) for the soak's time, watching every Kestrel bike in it, the scene's object count,
// resident memory and the log.
class SceneSoak {
public:
    SceneSoak(SoakScene scene, const SoakOptions& options, std::uint64_t seed);
    ~SceneSoak();

    // skipped says why a scene could not be ridden (no bike); a load failure is a fault.
    SoakResult Run(std::string& skipped);

private:
    bool Load(std::string& error);
    void DrainLog(SoakResult& result);
    void RideFrames(int frames, SoakResult& result);
    // Ends any crash in progress, so that the object count is the riding scene's.
    void Settle(SoakResult& result);

    SoakScene scene_;
    const SoakOptions& options_;
    std::uint64_t seed_;
    std::unique_ptr<platform::Engine> engine_;
    std::vector<BikeWatch> watches_;
};
