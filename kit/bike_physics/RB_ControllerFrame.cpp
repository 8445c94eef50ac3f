// The controller's frame work: steering, lean torque, brakes, ground check, gears and engine pitch,
// visible wheels and engine braking.

#include <cmath>

#include "kit/bike_physics/RB_Controller.h"
#include "kit/inputs/Input_Manager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/GameObject.h"

namespace Tollan {

namespace Mathf = platform::Mathf;
using platform::Quaternion;
using platform::RigidbodyConstraints;
using platform::Vector3;

namespace {
// A wheel turning slower than this counts as standing.
constexpr float kTurningRpm = 0.1f;
// At or below this speed (m/s) the rider's roll is reset.
constexpr float kStandstill = 0.005f;

// speed / fullAt within 0..1; a full-at speed of 0 or less means "from standstill on": 1.
float SpeedFraction(float speed, float fullAt) { return fullAt > 0.0f ? Mathf::Clamp01(speed / fullAt) : 1.0f; }
}  // namespace

// Checks the parts every frame, since a wheel may be destroyed while riding. HandleEngine
// refreshes currentSpeed after the steering and lean steps, so those use the speed of the frame
// before. GroundCheck has to come before HandleEngineBraking, which reads isGrounded.
void RB_Controller::Update() {
    if (!Ready()) return;
    if (!isCrashed) {
        if (enableStoppiesBETA)
            StoppieStep();
        else
            SetConstraints(RigidbodyConstraints::FreezeRotationZ);
        HandleSteering();
        HandleLeanSpeed();
        HandleBrakes();
        HandleRotation();
    } else {
        SetConstraints(RigidbodyConstraints::None);
    }
    GroundCheck();
    HandleEngine();
    SetWheelMeshPos();
    HandleEngineBraking();
}

void RB_Controller::StoppieStep() {
    // Both inputs must be at exactly full value. The stoppie torque then stands in for
    // wheelieTorque and yaw is frozen as well; any other frame restores the saved torque.
    if (inputs->WheelieInput() == 1.0f && inputs->FrontBreakInput() == 1.0f) {
        wheelieTorque = stoppieTorque;
        SetConstraints(RigidbodyConstraints::FreezeRotationY | RigidbodyConstraints::FreezeRotationZ);
    } else {
        wheelieTorque = ogWheelieTorque;
        SetConstraints(RigidbodyConstraints::FreezeRotationZ);
    }
}

void RB_Controller::HandleSteering() {
    const float hz = inputs->HzInput();
    const float lean = inputs->LeanInput();
    const float t = SpeedFraction(currentSpeed, speedForMinSteer);
    // The steering lock shrinks with speed: 25 degrees at standstill, 15 at half of
    // speedForMinSteer, and 5 from that speed on.
    const float lock = maxSteerAngle + (minSteerAngle - maxSteerAngle) * t;
    float angle = lock * hz;
    // Leaning adds steer unless it exactly opposes the steering input. At a lock of 15 with both
    // inputs at 1, the angle is 15 + 2.5 = 17.5, limited to maxSteerAngle.
    if (lean != -hz) {
        angle += LeanSteerAmount * lean;
        angle = Mathf::Clamp(angle, -maxSteerAngle, maxSteerAngle);
    }
    currentSteerAngle = angle;
    front().steerAngle = angle;
    if (forkPivot) forkPivot->transform().setLocalRotation(forkRest_ * Quaternion::Euler(0, angle, 0));
}

void RB_Controller::HandleLeanSpeed() {
    // Grows from minLeanTorque to maxLeanTorque with speed: halfway to speedForMaxLean it is 0.1 +
    // 1.9 * 0.5 = 1.05.
    currentLeanTorque = minLeanTorque + (maxLeanTorque - minLeanTorque) * SpeedFraction(currentSpeed, speedForMaxLean);
    if (currentLeanTorque == 0.0f) SetConstraints(RigidbodyConstraints::FreezeRotationZ);
}

void RB_Controller::HandleBrakes() {
    const float v = inputs->VInput();
    const bool combined = inputs->combineBrakeInputs;
    front().brakeTorque = inputs->FrontBreakInput() > 0 && !combined ? frontBrakeTorque : 0.0f;
    // Combined: the back button brakes the front wheel.
    if (combined) front().brakeTorque = v < 0 ? frontBrakeTorque : 0.0f;
    if (v < 0 && rear().rpm() > kTurningRpm) {
        rear().motorTorque = 0;
        rear().brakeTorque = backBrakeTorque;
        return;
    }
    rear().brakeTorque = 0;
    const float speed = rb->velocity().magnitude();
    if (speed < maxReverseSpeed) {
        // Backwards the torque fades out towards the limit: at full torque the wheel spins up so far
        // that it carries the bike on to three times the limit.
        rear().motorTorque = v * firstGearTorque * (v < 0 ? ReverseHeadroom(std::fmax(speed, RearRimSpeed())) : 1.0f);
        reversing = true;
    } else {
        rear().motorTorque = 0;
        // Past the limit backwards, the wheel's spin is braked away.
        if (v < 0) rear().brakeTorque = backBrakeTorque;
    }
}

float RB_Controller::RearRimSpeed() const { return std::fabs(rear().rpm()) * (2 * Mathf::PI / 60) * rear().radius; }

float RB_Controller::ReverseHeadroom(float speed) const {
    return Mathf::Clamp01(Mathf::SafeDivide(maxReverseSpeed - speed, kReverseFade * maxReverseSpeed));
}

void RB_Controller::HandleRotation() {
    if (!Player || currentSpeed > kStandstill) return;
    platform::Transform& t = Player->transform();
    const Vector3 e = t.eulerAngles();
    t.setRotation(Quaternion::Euler(e.x, e.y, 0));
}

void RB_Controller::GroundCheck() { isGrounded = rear().isGrounded() || front().isGrounded(); }

void RB_Controller::HandleEngine() {
    // Stored before the sound test because steering, lean and the roll reset need the speed even
    // on a bike without an audio source.
    currentSpeed = rb->velocity().magnitude();
    if (!sound) return;
    const float s = std::fabs(Mathf::SafeDivide(currentSpeed, maxSpeed));
    const float n = float(numGears);
    // Each gear covers an equal share of top speed. With six gears, gear 1 spans 0.167 to 0.333,
    // so a ratio of 0.25 gives a target of 0.5 and, once settled, an rpm of 0.167 + 0.833 * 0.5 =
    // 0.583.
    const float low = float(currentGear) / n;
    const float high = float(currentGear + 1) / n;
    const float target = Mathf::Clamp01(Mathf::SafeDivide(s - low, high - low));
    // Eases towards the target at a rate of 5 per second; the clamp keeps a long frame from
    // overshooting it.
    currentGearPercent += (target - currentGearPercent) * Mathf::Clamp01(platform::Time::deltaTime() * 5);
    rpm = low + (1 - low) * Mathf::Clamp01(currentGearPercent);
    ShiftGear(s);
    const bool turning = rear().rpm() > kTurningRpm;
    if (turning) reversing = false;
    // Backing up, the engine idles.
    sound->setPitch(!turning && reversing ? 1.0f : std::fmin(EnginePitch(), highPitch));
}

// At most one gear per frame, towards the band that fits the speed ratio s.
void RB_Controller::ShiftGear(float s) {
    const float n = float(numGears);
    // Both tests use the band of the gear held on entry, so a downshift cannot be undone by the
    // second test in the same call.
    const int before = currentGear;
    if (s < float(before) / n && currentGear > 0) --currentGear;
    if (currentGear < numGears - 1 && s > float(before + 1) / n) ++currentGear;
}

float RB_Controller::EnginePitch() const {
    // Pitch stays within 1 to 3 whatever the settings. An rpm of 0.583 with the default pitches
    // gives 1 + 2 * 0.583, about 2.17; the caller also caps it at highPitch.
    return Mathf::Clamp(lowPitch + (highPitch - lowPitch) * Mathf::Clamp01(rpm), 1.0f, 3.0f);
}

void RB_Controller::SetWheelMeshPos() {
    const bool moving = rb->velocity().sqrMagnitude() > 0.0f;
    const float dt = platform::Time::deltaTime();
    for (std::size_t i = 0; i < 2 && i < wheels.size(); ++i) {
        wheelRPM = wheelColliders[i]->rpm();
        if (!wheels[i]) continue;
        Vector3 position;
        Quaternion rotation;
        wheelColliders[i]->GetWorldPose(position, rotation);
        platform::Transform& wheel = wheels[i]->transform();
        wheel.setPosition(position);
        // One revolution per minute is 6 degrees per second, so 100 rpm over a 0.02 second frame
        // turns the wheel by 12 degrees. The spin builds up on the wheel's own rotation, and only
        // the position comes from the collider's pose.
        if (moving) wheel.Rotate(AlongAxis(wheelRotationAxis, wheelRPM * 6 * dt), platform::Space::Self);
    }
}

void RB_Controller::HandleEngineBraking() {
    const bool coasting = isGrounded && inputs->VInput() == 0.0f && useEngineBraking;
    // Written every frame, so the original drag returns as soon as the rider gives input or both
    // wheels leave the ground.
    rb->drag = coasting ? engineBrakingDrag : ogDrag;
}

}  // namespace Tollan
