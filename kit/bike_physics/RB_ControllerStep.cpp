// The controller's physics step: the drive torque of the gear (and the nitrous), the lean and steer
// roll torques inside their roll ranges, and the wheelie, back-flip and air-spin torques.

#include "kit/bike_physics/NitrousManager.h"
#include "kit/bike_physics/RB_Controller.h"
#include "kit/inputs/Input_Manager.h"
#include "platform/core/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace Tollan {

namespace Mathf = platform::Mathf;
using platform::ForceMode;
using platform::Vector3;

// Automatic mode blends by speed: from ogTorque 100 to topGearTorque 40, half of maxSpeed gives
// 70. Manual mode steps by gear: with torqueDifference 10, gear 2 gives 100 - 10 * 2 = 80, and the
// two end gears return their set values exactly.
float RB_Controller::GearTorque() const {
    if (isCrashed) return 0;
    float torque;
    if (isAutomatic)
        torque = ogTorque + (topGearTorque - ogTorque) * Mathf::Clamp01(Mathf::SafeDivide(currentSpeed, maxSpeed));
    else if (currentGear == 0)
        torque = ogTorque;
    else if (currentGear == numGears - 1)
        torque = topGearTorque;
    else
        torque = ogTorque - torqueDifference * float(currentGear);
    // forwardForce decides where the boost goes: here into wheel torque, or in FixedUpdate into a
    // push on the body, not both.
    if (nitrousScript && nitrousScript->isBoosting && !nitrousScript->forwardForce)
        torque += nitrousScript->nitrousPower;
    return torque;
}

void RB_Controller::FixedUpdate() {
    if (!Ready()) return;
    firstGearTorque = GearTorque();
    if (nitrousScript && nitrousScript->isBoosting && nitrousScript->forwardForce)
        rb->AddForce(rb->rotation() * Vector3::forward() * nitrousScript->nitrousPower, ForceMode::Force);
    // Comes after GearTorque, so above maxSpeed the wheel torque is 0, boost included; the forward
    // push above is not cut.
    if (currentSpeed > maxSpeed) firstGearTorque = 0;
    const float v = inputs->VInput();
    if (v > 0 && isGrounded) rear().motorTorque = firstGearTorque * v;
    ApplyLeanAndSteerRoll();
    ApplyPitchAndAirControl();
}

void RB_Controller::ApplyLeanAndSteerRoll() {
    const float roll = rb->rotation().eulerAngles().z;
    // With maxLeanLeft 45 and maxLeanRight 315, a roll of 10 passes, 350 passes on the ground
    // alone, and 180 gets no torque.
    if (!(roll < maxLeanLeft || (roll > maxLeanRight && isGrounded))) return;
    const float lean = inputs->LeanInput();
    const float hz = inputs->HzInput();
    // Lean and steer of equal size and opposite sign leave just the steer torque.
    if (lean != -hz) rb->AddRelativeTorque({0, 0, -lean * currentLeanTorque}, ForceMode::Acceleration);
    rb->AddRelativeTorque({0, 0, -hz * steerLeanTorque}, ForceMode::Acceleration);
}

void RB_Controller::ApplyPitchAndAirControl() {
    const float wheelie = inputs->WheelieInput();
    if (isGrounded) {
        rb->AddRelativeTorque({wheelie * wheelieTorque, 0, 0}, ForceMode::Force);
        return;
    }
    // No roll range applies in the air, so the bike can roll right over.
    rb->AddRelativeTorque({0, 0, -inputs->LeanInput() * currentLeanTorque}, ForceMode::Acceleration);
    rb->AddRelativeTorque({0, inputs->HzInput() * inAirSpinTorque, 0}, ForceMode::Force);
    rb->AddRelativeTorque({wheelie * backFlipTorque, 0, 0}, ForceMode::Force);
}

}  // namespace Tollan
