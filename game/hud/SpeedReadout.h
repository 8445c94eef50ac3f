#pragma once

#include <string>

#include "platform/scene/Behaviour.h"

namespace platform {
template <typename T> class TypeBuilder;
class Text;
}  // namespace platform
namespace Kestrel {
class KestrelBikeController;
}

// Shows a bike's speed and gear in two texts, such as "42 km/h" and "Gear 2". A text is rewritten only
// when its number changes, into storage it already has, so the readout allocates nothing per frame.
class SpeedReadout final : public platform::Behaviour {
public:
    // Unset: the first bike in the scene, once there is one.
    Kestrel::KestrelBikeController* bikeController = nullptr;
    platform::Text* speedText = nullptr;
    platform::Text* gearText = nullptr;
    // The bike's speed is in metres per second; 3.6 shows kilometres per hour.
    float speedFactor = 3.6f;
    std::string speedUnit = "km/h";
    std::string gearLabel = "Gear";

    static void Reflect(platform::TypeBuilder<SpeedReadout>& t);

    void LateUpdate() override;

    // The numbers on show; -1 before the first frame.
    int shownSpeed() const { return shownSpeed_; }
    int shownGear() const { return shownGear_; }

private:
    int shownSpeed_ = -1;
    int shownGear_ = -1;
};
