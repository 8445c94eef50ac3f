#pragma once

#include <string>
#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "tests/support/FieldValue.h"

namespace Kestrel {
class KestrelBikeController;
class RagdollActivator;
}  // namespace Kestrel
namespace platform {
class Transform;
}
struct SoakResult;
struct WorldExtent;

// Watches one bike frame by frame: every value it shows stays finite, it never stays below the world's
// floor for more than a second nor without a wheel on the ground for half a minute (stuck on its tail,
// hung on a ledge), and the worst speed and flight are kept. As a player would, it puts a
// bike that rode off the side of the ground back at its start, and presses reset two seconds into a
// crash (the rider's ragdoll, watched the same way meanwhile); both count as resets.
class BikeWatch {
public:
    static constexpr double kMaxSecondsBelowFloor = 1.0;
    static constexpr double kMaxSecondsAirborne = 30.0;
    static constexpr double kCrashSeconds = 2.0;

    explicit BikeWatch(Kestrel::KestrelBikeController& bike);

    // After a frame of dt seconds; a fault goes into result, named after the scene and the time.
    void Check(const WorldExtent& world, float dt, const std::string& scene, SoakResult& result);
    // Ends a crash in progress at once (before the scene's objects are counted); true if there was one.
    bool Recover();

private:
    // The first value that is not finite, or nullptr.
    const char* NonFinite() const;
    static bool FiniteTree(const platform::Transform& t);
    void Reset();
    // During a crash: the ragdolls stay finite and above the floor; reset when its time is up.
    void CheckCrash(const WorldExtent& world, float dt, const std::string& scene, SoakResult& result);
    // Counts the time below the floor at p; a fault once it is too long.
    void CheckFloor(const WorldExtent& world, platform::Vector3 p, float dt, const std::string& scene,
                    SoakResult& result);

    Kestrel::KestrelBikeController& bike_;
    Kestrel::RagdollActivator* crash_;  // nullptr for a bike that cannot crash
    std::vector<FieldValue> values_;    // the controller's numbers that must stay finite
    platform::Vector3 startPosition_;
    platform::Quaternion startRotation_;
    double airborne_ = 0.0;
    double belowFloor_ = 0.0;
    double crashed_ = 0.0;  // seconds into the crash in progress
    bool failed_ = false;   // one fault per bike is enough: it is watched no further
};
