#pragma once

#include <vector>

#include "platform/scene/Behaviour.h"

namespace platform {
class Button;
template <typename T> class TypeBuilder;
}  // namespace platform

namespace Kestrel {

class KestrelBikeController;

// Shows one of several complete bikes at a time, with its camera rig; two buttons step forward and
// back through the list, wrapping around. Enabling a bike also ends a crash it was left in.
class BikeSwitcher : public platform::Behaviour {
public:
    std::vector<KestrelBikeController*> bikes;
    platform::Button* nextBikeButton = nullptr;
    platform::Button* previousBikeButton = nullptr;

    void SwitchToNextBike();
    void SwitchToPreviousBike();
    // The bike shown, nullptr with an empty list.
    KestrelBikeController* GetCurrentBike() const;
    int currentIndex() const { return currentBikeIndex; }

    void Awake() override;

    static void Reflect(platform::TypeBuilder<BikeSwitcher>& t);

private:
    void EnableBike(int index);
    void DisableBike(int index);
    bool InRange(int index) const { return index >= 0 && index < int(bikes.size()); }

    int currentBikeIndex = 0;
};

}  // namespace Kestrel
