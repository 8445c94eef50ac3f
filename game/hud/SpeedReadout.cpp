#include "game/hud/SpeedReadout.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "bike/KestrelBikeController.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"

namespace {

// A readout never shows more digits than this; a faster number is shown as this.
constexpr int kMaxShown = 99999;

int ShownNumber(float value) {
    if (!std::isfinite(value)) return 0;
    const float rounded = std::nearbyint(std::fabs(value));
    return rounded > float(kMaxShown) ? kMaxShown : int(rounded);
}

// "<number> <unit>" or "<label> <number>", written without the locale and without allocating for
// the short words a readout carries.
void Write(platform::Text& text, std::string_view before, int number, std::string_view after) {
    char buffer[64];
    std::size_t n = 0;
    auto put = [&](std::string_view s) {
        const std::size_t k = std::min(s.size(), sizeof(buffer) - n);
        s.copy(buffer + n, k);
        n += k;
    };
    put(before);
    if (!before.empty()) put(" ");
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof(digits), number).ptr;
    put(std::string_view(digits, std::size_t(end - digits)));
    if (!after.empty()) put(" ");
    put(after);
    text.SetText(std::string_view(buffer, n));
}

}  // namespace

void SpeedReadout::Reflect(platform::TypeBuilder<SpeedReadout>& t) {
    t.Field("bikeController", &SpeedReadout::bikeController)
        .Field("speedText", &SpeedReadout::speedText)
        .Field("gearText", &SpeedReadout::gearText)
        .Field("speedFactor", &SpeedReadout::speedFactor)
        .Field("speedUnit", &SpeedReadout::speedUnit)
        .Field("gearLabel", &SpeedReadout::gearLabel)
        .State("shownSpeed", &SpeedReadout::shownSpeed_)
        .State("shownGear", &SpeedReadout::shownGear_);
}

void SpeedReadout::LateUpdate() {
    // Unset in a scene whose bike is spawned at start: it shows the first bike there is.
    if (!bikeController) bikeController = scene().FindFirstObjectOfType<Kestrel::KestrelBikeController>();
    if (!bikeController) return;
    const int speed = ShownNumber(bikeController->localBikeVelocity().magnitude() * speedFactor);
    if (speedText && speed != shownSpeed_) Write(*speedText, {}, speed, speedUnit);
    shownSpeed_ = speed;
    const int gear = bikeController->CurrntGearProperty();
    if (gearText && gear != shownGear_) Write(*gearText, gearLabel, gear, {});
    shownGear_ = gear;
}
