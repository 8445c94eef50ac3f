/*
 * Prepares the controller before its first frame: it finds the components on its object, checks
 * them, and turns the settings into the form that the frame and physics code work with. Start
 * stops at the first missing part, before anything is converted. Ready is also called by Update,
 * so a part lost later switches the controller off too.
 */
#include "kit/bike_physics/RB_Controller.h"

#include <algorithm>

#include "kit/bike_physics/NitrousManager.h"
#include "kit/inputs/Input_Manager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/GameObject.h"

namespace Tollan {

namespace Log = platform::Log;
namespace Mathf = platform::Mathf;
using platform::RigidbodyConstraints;

bool RB_Controller::FindParts() {
    rb = GetComponent<platform::Rigidbody>();
    inputs = GetComponent<Input_Manager>();
    nitrousScript = GetComponent<NitrousManager>();
    sound = GetComponent<platform::AudioSource>();
    return Ready();
}

bool RB_Controller::Ready() {
    const char* missing = nullptr;
    if (!rb)
        missing = "a Rigidbody on its object";
    else if (!inputs)
        missing = "an Input_Manager on its object";
    else if (wheelColliders.size() < 2 || !wheelColliders[0] || !wheelColliders[1])
        missing = "two wheel colliders (rear, front)";
    if (!missing) return true;
    Log::ErrorF("RB_Controller on '%s' needs %s; it stays switched off", gameObject().name().c_str(), missing);
    setEnabled(false);
    return false;
}

// Must run only once, as each call divides again. The factor is replaced last because the settings
// are in miles per hour even with useKmph: 70 / 2.237 is about 31.3 m/s.
void RB_Controller::ConvertSpeeds() {
    // A factor of 0 would divide by zero: the speeds then count as 0.
    maxSpeed = Mathf::SafeDivide(maxSpeed, msToMph);
    maxReverseSpeed = Mathf::SafeDivide(maxReverseSpeed, msToMph);
    speedForMaxLean = Mathf::SafeDivide(speedForMaxLean, msToMph);
    speedForMinSteer = Mathf::SafeDivide(speedForMinSteer, msToMph);
    if (useKmph) msToMph = msToKmph;
}

void RB_Controller::SetConstraints(RigidbodyConstraints c) { rb->constraints = c; }

void RB_Controller::Start() {
    if (!FindParts()) return;
    SetConstraints(RigidbodyConstraints::FreezeRotationZ);
    // firstGearTorque, drag and wheelieTorque are overwritten while riding, so their set values
    // are kept for restoring.
    ogTorque = firstGearTorque;
    ogDrag = rb->drag;
    if (cog) rb->setCenterOfMass(cog->localPosition());
    maxLeanLeft = maxLeanAngle;
    // Euler angles run from 0 to 360, so a 45 degree limit on this side reads as 315.
    maxLeanRight = 360 - maxLeanAngle;
    // At least one gear is needed because the gear bands are computed by dividing by this number.
    numGears = std::max(numGears, 1);
    if (isAutomatic)
        numGears = 1;
    else
        torqueDifference = numGears > 1 ? (firstGearTorque - topGearTorque) / float(numGears - 1) : 0.0f;
    ConvertSpeeds();
    ogWheelieTorque = wheelieTorque;
    // Steering turns the fork relative to this rest pose, which keeps any tilt it was built with.
    if (forkPivot) forkRest_ = forkPivot->transform().localRotation();
}

}  // namespace Tollan
