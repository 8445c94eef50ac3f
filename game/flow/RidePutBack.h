#pragma once

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/scene/Behaviour.h"

namespace platform {
template <typename T> class TypeBuilder;
}
namespace Kestrel {
class KestrelBikeController;
}
class GameManager;

// Puts the player back where it last rode well when it leaves the world's box, falls below it, or lies
// on its side (tilted past maxTilt, or thrown off in a crash) for lyingSeconds. A place counts as good
// while the bike is on the ground, upright, inside the box and not crashed; one is kept every
// sampleSeconds, and the put-back uses the one before the newest, so it never lands on the very edge
// the bike went over.
class RidePutBack final : public platform::Behaviour {
public:
    GameManager* gameManager = nullptr;
    platform::Vector3 worldMin{-200.0f, -5.0f, -200.0f};
    platform::Vector3 worldMax{200.0f, 100.0f, 200.0f};
    float maxTilt = 60.0f;
    float lyingSeconds = 3.0f;
    float sampleSeconds = 1.0f;
    // Height above the kept place that the bike is dropped from.
    float dropHeight = 0.3f;

    int putBacks() const { return putBacks_; }

    void Update() override;

    static void Reflect(platform::TypeBuilder<RidePutBack>& t);

private:
    bool Inside(platform::Vector3 p) const;
    bool Lying(const Kestrel::KestrelBikeController& bike) const;
    void Keep(const Kestrel::KestrelBikeController& bike, float now);
    void PutBack(Kestrel::KestrelBikeController& bike);

    platform::Vector3 newest_, kept_;
    platform::Quaternion newestHeading_, keptHeading_;
    bool hasKept_ = false;
    float lastSample_ = -1e9f;
    float lyingFor_ = 0.0f;
    int putBacks_ = 0;
};
