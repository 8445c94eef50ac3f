#pragma once

#include <cstdint>
#include <string>

// What a soak saw: per scene, then summed over scenes. A fault is anything that fails the soak.
struct SoakResult {
    int scenes = 0;
    double simulatedSeconds = 0.0;
    int resets = 0;   // respawns after leaving the ground's extent, and recoveries from crashes
    int crashes = 0;  // the rider thrown off
    int warnings = 0;
    int errors = 0;
    double worstSpeed = 0.0;       // m/s
    double worstAirborne = 0.0;    // seconds in a row with no wheel on the ground
    double worstBelowFloor = 0.0;  // seconds in a row below the lowest static collider
    long objectGrowth = 0;         // objects at the end over those after warm-up (the most of any scene)
    std::size_t peakObjects = 0;
    double residentGrowthMiB = 0.0;  // resident memory at the end over that after warm-up
    std::string fault;               // the first one, with scene and time; empty when none

    void Fault(const std::string& what) {
        if (fault.empty()) fault = what;
    }
    // Adds a scene's figures: sums, worst values and the first fault.
    void Add(const SoakResult& scene);
};
