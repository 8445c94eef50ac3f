/*
 * Spins the crank from the speed of the first wheel collider divided by the ratio of the current
 * gear. Start finds the controller and input on the same object and works out the ratio step
 * between gears; Update then picks the ratio, checks that the rider is pedalling on the ground,
 * and turns crank and pedals by one frame's angle.
 */
#include "kit/speedo/PedalManager.h"

#include <algorithm>

#include "kit/bike_physics/RB_Controller.h"
#include "kit/inputs/Input_Manager.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/WheelCollider.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/GameObject.h"

namespace Tollan {

namespace Log = platform::Log;

void PedalManager::Start() {
    rbScript = GetComponent<RB_Controller>();
    inputs = GetComponent<Input_Manager>();
    if (!rbScript || !inputs || !pedalRotationOBJ) {
        Log::ErrorF(
            "PedalManager on '%s' needs a crank and an RB_Controller and an Input_Manager on its object; "
            "it stays switched off",
            gameObject().name().c_str());
        setEnabled(false);
        return;
    }
    // Saved first, because Update overwrites gearRatioInFirstGear with the current gear's ratio.
    ogRatioInFirst = gearRatioInFirstGear;
    // One gear has no step between first and last.
    const int gears = std::max(rbScript->numGears, 1);
    // Ratios 2 and 10 over 5 gears give (2 - 10) / 4 = -2, so gear index 3 gets 2 + 2 * 3 = 8.
    gearRatioDifference = gears > 1 ? (gearRatioInFirstGear - gearRatioInLastGear) / float(gears - 1) : 0.0f;
}

float PedalManager::CurrentRatio() const {
    const int gear = rbScript->currentGear;
    if (gear == 0) return ogRatioInFirst;
    if (gear == rbScript->numGears - 1) return gearRatioInLastGear;
    return ogRatioInFirst - gearRatioDifference * float(gear);
}

void PedalManager::Update() {
    // Either component may be destroyed after Start.
    if (!rbScript || !inputs) return;
    gearRatioInFirstGear = CurrentRatio();
    const auto& colliders = rbScript->wheelColliders;
    if (colliders.empty() || !colliders[0]) return;
    const float rpm = colliders[0]->rpm();
    // Coasting, braking, reversing and flying leave the pedals still; a ratio of 0 turns nothing.
    if (!(inputs->VInput() > 0) || !rbScript->isGrounded || gearRatioInFirstGear == 0) return;
    // One rpm is 6 degrees a second: 60 rpm at ratio 2 over 0.02 s gives 3.6 degrees.
    const float step = rpm * 6 * platform::Time::deltaTime() / gearRatioInFirstGear;
    rotationSpeed = AlongAxis(pedalRotationAxis, step);
    // The crank turns about its local X whatever pedalRotationAxis says; that axis applies to the
    // pedals.
    pedalRotationOBJ->transform().Rotate({step, 0, 0}, platform::Space::Self);
    for (platform::GameObject* pedal : pedals)
        if (pedal) pedal->transform().Rotate(-rotationSpeed, platform::Space::Self);
}

void PedalManager::Reflect(platform::TypeBuilder<PedalManager>& t) {
    using P = PedalManager;
    t.Field("pedalRotationAxis", &P::pedalRotationAxis)
        .Required("pedalRotationOBJ", &P::pedalRotationOBJ)
        .Field("gearRatioInFirstGear", &P::gearRatioInFirstGear)
        .Field("gearRatioInLastGear", &P::gearRatioInLastGear)
        .Field("pedals", &P::pedals)
        .State("ogRatioInFirst", &P::ogRatioInFirst)
        .State("rotationSpeed", &P::rotationSpeed)
        .State("gearRatioDifference", &P::gearRatioDifference)
        .State("rbScript", &P::rbScript)
        .State("inputs", &P::inputs);
}

}  // namespace Tollan
