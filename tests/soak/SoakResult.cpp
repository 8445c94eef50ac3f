/*
 * Folds one scene's figures into a running total: counts and times add up, worst values take the
 * larger, and the first fault stays.
 */
#include "tests/soak/SoakResult.h"

#include <algorithm>

void SoakResult::Add(const SoakResult& scene) {
    scenes += scene.scenes;
    simulatedSeconds += scene.simulatedSeconds;
    resets += scene.resets;
    crashes += scene.crashes;
    warnings += scene.warnings;
    errors += scene.errors;
    worstSpeed = std::max(worstSpeed, scene.worstSpeed);
    worstAirborne = std::max(worstAirborne, scene.worstAirborne);
    worstBelowFloor = std::max(worstBelowFloor, scene.worstBelowFloor);
    // The total starts at 0, so a scene that lost objects does not lower it.
    objectGrowth = std::max(objectGrowth, scene.objectGrowth);
    peakObjects = std::max(peakObjects, scene.peakObjects);
    residentGrowthMiB = std::max(residentGrowthMiB, scene.residentGrowthMiB);
    if (!scene.fault.empty()) Fault(scene.fault);
}
