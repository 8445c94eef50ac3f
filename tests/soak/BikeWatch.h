#pragma once

#include <string>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace Kestrel {
class KestrelBikeController;
}
namespace platform {
class Transform;
}
struct SoakResult;
struct WorldExtent;

// Watches one bike frame by frame: every value it shows stays finite, it never stays below the world's
// floor for more than a second, and the worst speed and flight are kept. A bike that rides off the
// side of the ground is put back at its start (a reset), as a player would respawn.
class BikeWatch {
public:
    static constexpr double kMaxSecondsBelowFloor = 1.0;

    explicit BikeWatch(Kestrel::KestrelBikeController& bike);

    // After a frame of dt seconds; a fault goes into result, named after the scene and the time.
    void Check(const WorldExtent& world, float dt, const std::string& scene, SoakResult& result);

private:
    // The first value that is not finite, or nullptr.
    const char* NonFinite() const;
    static bool FiniteTree(const platform::Transform& t);
    void Reset();

    Kestrel::KestrelBikeController& bike_;
    platform::Vector3 startPosition_;
    platform::Quaternion startRotation_;
    double airborne_ = 0.0;
    double belowFloor_ = 0.0;
    bool failed_ = false;  // one fault per bike is enough: it is watched no further
};
