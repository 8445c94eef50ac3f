/*
 * Copies the controller's speed and gear into two texts each frame. The controller is read afresh
 * every time, so VehicleSwitchKeys can point the gauge at another bike during play.
 */
#include "kit/speedo/Speedometer.h"

#include "kit/bike_physics/RB_Controller.h"
#include "kit/speedo/GaugeText.h"
#include "platform/core/Mathf.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Text.h"

namespace Tollan {

void Speedometer::Update() {
    if (!controller) return;
    // Halves to even; a speed that is not a number shows 0.
    shownSpeed_ = platform::Mathf::RoundToInt(controller->currentSpeed * controller->msToMph);
    // currentGear counts from 0, the display from 1.
    shownGear_ = controller->currentGear + 1;
    if (mph) GaugeText::Set(mph->text, "", shownSpeed_, controller->useKmph ? " Kmph" : " Mph");
    if (gear) GaugeText::Set(gear->text, "Gear ", shownGear_, "");
}

void Speedometer::Reflect(platform::TypeBuilder<Speedometer>& t) {
    using S = Speedometer;
    // The shown numbers are bound to getters without setters.
    t.Field("controller", &S::controller)
        .Required("mph", &S::mph)
        .Required("gear", &S::gear)
        .Property("shownSpeed", &S::shownSpeed)
        .Property("shownGear", &S::shownGear);
}

}  // namespace Tollan
