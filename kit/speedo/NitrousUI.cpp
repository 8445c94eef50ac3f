/*
 * Copies the state of a NitrousManager into a slider and a text each frame. The manager can be
 * exchanged at any time, as the vehicle choosers do, because nothing is remembered between frames.
 */
#include "kit/speedo/NitrousUI.h"

#include "kit/bike_physics/NitrousManager.h"
#include "kit/speedo/GaugeText.h"
#include "kit/vehicle_selection/VehicleSelect.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace Tollan {

void NitrousUI::Start() {
    if (!inTestScene) return;
    vehicleSelect = GetComponentInParent<VehicleSelect>();
    // Only a slider that is there replaces the one set.
    if (platform::Slider* found = GetComponentInChildren<platform::Slider>()) slider = found;
}

void NitrousUI::Update() {
    if (!nitrousScript) return;
    // The maximum goes in before the value, so the value is set against the tank size of the
    // manager now shown, not the previous one's.
    if (slider) slider->maxValue = nitrousScript->ogTimeToEmptyTanks;
    if (tankNo) GaugeText::Set(tankNo->text, "", nitrousScript->numberOfTanks, "x");
    if (slider) slider->SetValue(nitrousScript->timeToEmptyTank);
}

void NitrousUI::Reflect(platform::TypeBuilder<NitrousUI>& t) {
    using N = NitrousUI;
    t.Field("nitrousScript", &N::nitrousScript)
        .Required("tankNo", &N::tankNo)
        .Field("slider", &N::slider)
        .Field("inTestScene", &N::inTestScene)
        .State("vehicleSelect", &N::vehicleSelect);
}

}  // namespace Tollan
