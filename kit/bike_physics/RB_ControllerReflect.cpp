// The controller's one declaration of its fields: scene files, templates, --set, traces and the
// inspector all read it. Settings and state keep the component's declaration order; the parts it found
// on its object are state too, so they are cleared, never left dangling, when they are destroyed.

#include "kit/bike_physics/NitrousManager.h"
#include "kit/bike_physics/RB_Controller.h"
#include "kit/inputs/Input_Manager.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/reflect/TypeBuilder.h"

namespace Tollan {

// Each entry pairs a name with a member pointer, and the two are independent: renaming the C++
// member leaves the name that readers look up as it was, while changing the string breaks the link
// to values stored under the old one. A member added to the class stays unknown to those readers
// until it gets an entry here, placed where the class declares it.
void RB_Controller::Reflect(platform::TypeBuilder<RB_Controller>& t) {
    using R = RB_Controller;
    // Field is for what an author sets, State for what the controller finds or works out while
    // running, but a Field may still change in play. firstGearTorque does: FixedUpdate overwrites
    // it each step with the current drive torque, so a value read mid-ride is not the authored
    // one, and GearTorque builds on ogTorque instead. currentGear counts from 0, so numGears - 1
    // is the top gear. The speedometer multiplies currentSpeed by msToMph for both units and uses
    // useKmph just to pick the suffix. PedalManager reads wheelColliders[0], so the order of that
    // list matters.
    t.Field("wheelRotationAxis", &R::wheelRotationAxis)
        .Field("enableStoppiesBETA", &R::enableStoppiesBETA)
        .State("rb", &R::rb)
        .State("inputs", &R::inputs)
        .State("nitrousScript", &R::nitrousScript)
        .State("maxLeanRight", &R::maxLeanRight)
        .State("maxLeanLeft", &R::maxLeanLeft)
        .State("isGrounded", &R::isGrounded)
        .State("isCrashed", &R::isCrashed)
        .State("reversing", &R::reversing)
        .Field("firstGearTorque", &R::firstGearTorque)
        .Field("topGearTorque", &R::topGearTorque)
        .Field("isAutomatic", &R::isAutomatic)
        .Field("useKmph", &R::useKmph)
        .Field("maxSpeed", &R::maxSpeed)
        .Field("maxReverseSpeed", &R::maxReverseSpeed)
        .Field("msToMph", &R::msToMph)
        .State("msToKmph", &R::msToKmph)
        .State("currentSpeed", &R::currentSpeed)
        .State("rpm", &R::rpm)
        .Field("numGears", &R::numGears)
        .State("currentGear", &R::currentGear)
        .Field("useEngineBraking", &R::useEngineBraking)
        .Field("engineBrakingDrag", &R::engineBrakingDrag)
        .State("ogTorque", &R::ogTorque)
        .State("wheelRPM", &R::wheelRPM)
        .State("currentGearPercent", &R::currentGearPercent)
        .State("torqueDifference", &R::torqueDifference)
        .Field("frontBrakeTorque", &R::frontBrakeTorque)
        .Field("backBrakeTorque", &R::backBrakeTorque)
        .Field("LeanSteerAmount", &R::LeanSteerAmount)
        .Field("maxLeanAngle", &R::maxLeanAngle)
        .Field("minLeanTorque", &R::minLeanTorque)
        .Field("maxLeanTorque", &R::maxLeanTorque)
        .Field("speedForMaxLean", &R::speedForMaxLean)
        .State("currentLeanTorque", &R::currentLeanTorque)
        .Field("minSteerAngle", &R::minSteerAngle)
        .Field("maxSteerAngle", &R::maxSteerAngle)
        .Field("speedForMinSteer", &R::speedForMinSteer)
        .Field("steerLeanTorque", &R::steerLeanTorque)
        .Field("wheelieTorque", &R::wheelieTorque)
        .State("ogWheelieTorque", &R::ogWheelieTorque)
        .Field("stoppieTorque", &R::stoppieTorque)
        .Field("backFlipTorque", &R::backFlipTorque)
        .Field("inAirSpinTorque", &R::inAirSpinTorque)
        .Field("wheelColliders", &R::wheelColliders)
        .Field("wheels", &R::wheels)
        .Field("forkPivot", &R::forkPivot)
        .Field("cog", &R::cog)
        .Field("lowPitch", &R::lowPitch)
        .Field("highPitch", &R::highPitch)
        .State("sound", &R::sound)
        .State("ogDrag", &R::ogDrag)
        .Field("Player", &R::Player)
        .State("currentSteerAngle", &R::currentSteerAngle);
}

}  // namespace Tollan
