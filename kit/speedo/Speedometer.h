#pragma once

#include "platform/scene/Behaviour.h"

namespace platform {
class Text;
template <typename T> class TypeBuilder;
}  // namespace platform

namespace Tollan {

class RB_Controller;

// Shows a kit bike's speed, rounded to whole display units ("57 Mph" or "57 Kmph"), and its gear
// ("Gear 1" in first gear). Without a controller the texts keep what they showed.
class Speedometer : public platform::Behaviour {
public:
    RB_Controller* controller = nullptr;  // may be empty
    platform::Text* mph = nullptr;
    platform::Text* gear = nullptr;

    // The numbers last shown, for traces.
    int shownSpeed() const { return shownSpeed_; }
    int shownGear() const { return shownGear_; }

    static void Reflect(platform::TypeBuilder<Speedometer>& t);

    void Update() override;

private:
    int shownSpeed_ = 0;
    int shownGear_ = 0;
};

}  // namespace Tollan
