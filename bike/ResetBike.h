#pragma once

#include "platform/scene/Behaviour.h"

namespace platform {
class Button;
template <typename T> class TypeBuilder;
}  // namespace platform

namespace Kestrel {

class BikeSwitcher;

// A panel of two buttons for the bike a switcher shows: one ends its crash, the other stops it, stands
// it upright and puts it back at its parent's origin (its start).
class ResetBike : public platform::Behaviour {
public:
    BikeSwitcher* bikeSwitcher = nullptr;
    platform::Button* UnRagdollBikeButton = nullptr;
    platform::Button* resetBikeButton = nullptr;

    void Start() override;

    static void Reflect(platform::TypeBuilder<ResetBike>& t);

private:
    void UnRagdollBike();
    void ResetCurrentBike();
};

}  // namespace Kestrel
