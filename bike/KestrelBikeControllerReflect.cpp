/*
 * Pairs a text name with a pointer to each exposed member, so that data can be read and written by
 * name. Every record describes itself, and the controller's own table then lists the records
 * beside its running values. The names need not match the members: burnoutLerp stands for
 * burnout_.fade, for example. A new member stays invisible to readers of these tables until it
 * gets an entry here.
 */
#include "bike/KestrelBikeController.h"

#include "bike/BikerAnimationTargets.h"
#include "bike/CameraController.h"
#include "bike/RagdollActivator.h"
#include "bike/SkidmarkController.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/ObjectTemplate.h"

// The controller's one declaration of its records and fields: scene files, templates, traces and the
// inspector all read it. Fields keep the component's declaration order.

namespace Kestrel {

using K = KestrelBikeController;

// Accelerate and Reverse multiply the drive force, so a half-pressed pedal gives half the push
// before the speed cap. The drive and animation code tests HandBrake and Wheelie only for being
// above 0.
void BikeInput::Reflect(platform::TypeBuilder<BikeInput>& t) {
    t.Field("Accelerate", &BikeInput::Accelerate)
        .Field("Reverse", &BikeInput::Reverse)
        .Field("HandBrake", &BikeInput::HandBrake)
        .Field("SteeringLeft", &BikeInput::SteeringLeft)
        .Field("SteeringRight", &BikeInput::SteeringRight)
        .Field("Wheelie", &BikeInput::Wheelie);
}

// Required marks the pointers that the controller dereferences without a null test, such as
// BikeSteering in steeringAnimation. If such a use is added for a member listed with Field, either
// its entry must become Required or the use needs a check of its own.
void BikeReferences::Reflect(platform::TypeBuilder<BikeReferences>& t) {
    // The controller moves these every frame and pushes the body every step: it cannot work without them.
    t.Required("Rotator", &BikeReferences::Rotator)
        .Required("WheelieTransform", &BikeReferences::WheelieTransform)
        .Required("LeanTransform", &BikeReferences::LeanTransform)
        .Required("FrontWheelParent", &BikeReferences::FrontWheelParent)
        .Required("RearWheelParent", &BikeReferences::RearWheelParent)
        .Required("FrontWheel", &BikeReferences::FrontWheel)
        .Required("RearWheel", &BikeReferences::RearWheel)
        .Required("BikeSteering", &BikeReferences::BikeSteering)
        .Field("BikeSteeringParent", &BikeReferences::BikeSteeringParent)
        .Field("SteeringMeshes", &BikeReferences::SteeringMeshes)
        .Field("BikeModel", &BikeReferences::BikeModel)
        .Field("BodyMesh", &BikeReferences::BodyMesh)
        .Required("BikeRb", &BikeReferences::BikeRb)
        .Field("collider", &BikeReferences::collider)
        .Field("skidmarksPrefab", &BikeReferences::skidmarksPrefab)
        .Field("tireSmokePrefab", &BikeReferences::tireSmokePrefab)
        .Field("BikerAnimationTargets", &BikeReferences::BikerAnimationTargets)
        .Field("cameraController", &BikeReferences::cameraController)
        .Field("ragdollActivator", &BikeReferences::ragdollActivator);
}

// The radii and angles set the ray lengths in MeasureWheelRays, and the angles, in degrees, are
// also read afresh for the cosines in calculateSuspensionParams. Editing them at run time without
// measuring again leaves the two out of step. A radius of 0 stops that wheel's spin as well as its
// ground contact.
void BikeGeometry::Reflect(platform::TypeBuilder<BikeGeometry>& t) {
    t.Field("FrontWheelRadius", &BikeGeometry::FrontWheelRadius)
        .Field("FrontWheelWidth", &BikeGeometry::FrontWheelWidth)
        .Field("RearWheelRadius", &BikeGeometry::RearWheelRadius)
        .Field("RearWheelWidth", &BikeGeometry::RearWheelWidth)
        .Field("FrontWheelAngle", &BikeGeometry::FrontWheelAngle)
        .Field("RearWheelAngle", &BikeGeometry::RearWheelAngle);
}

// The spring result is applied as an acceleration, so these values do not depend on the body's
// mass. groundStickFactor takes away a share of the spring: 0 keeps all of it and 1 cancels it.
// MaxCompression is compared with a fraction from 0 to 1, so at 1 or more the snap to the ground
// never happens.
void BikeSuspension::Reflect(platform::TypeBuilder<BikeSuspension>& t) {
    t.Field("SpringForce", &BikeSuspension::SpringForce)
        .Field("DamperForce", &BikeSuspension::DamperForce)
        .Field("groundStickFactor", &BikeSuspension::groundStickFactor)
        .Field("MaxCompression", &BikeSuspension::MaxCompression);
}

void BikeSettings::Reflect(platform::TypeBuilder<BikeSettings>& t) {
    using S = BikeSettings;
    // maxSpeed is more than a limit: the steering, friction, lean and acceleration curves are read
    // at a ratio to it, as are side slip and the pitch in top gear, so changing it shifts all of
    // these. The two drift factors apply only while the hand brake is held. Angles are in degrees.
    // The animation and align speeds are multiplied by frame time to give the share of the
    // remaining turn, so a speed of 5 in a 0.02 s frame covers a tenth.
    t.Field("drivableLayerMask", &S::drivableLayerMask)
        .Field("maxSpeed", &S::maxSpeed)
        .Field("reverseMaxSpeed", &S::reverseMaxSpeed)
        .Field("acceleration", &S::acceleration)
        .Field("reverseAcceleration", &S::reverseAcceleration)
        .Field("deceleration", &S::deceleration)
        .Field("handBrakeDeceleration", &S::handBrakeDeceleration)
        .Field("maxTurnAngle", &S::maxTurnAngle)
        .Field("useLerpTurning", &S::useLerpTurning)
        .Field("turnLerpSpeed", &S::turnLerpSpeed)
        .Field("steeringAnimationSpeed", &S::steeringAnimationSpeed)
        .Field("canSteerInAir", &S::canSteerInAir)
        .Field("canLeanInAir", &S::canLeanInAir)
        .Field("turnSpeedInAir", &S::turnSpeedInAir)
        .Field("maxLeanAngle", &S::maxLeanAngle)
        .Field("leaningAnimationSpeed", &S::leaningAnimationSpeed)
        .Field("frictionCoefficient", &S::frictionCoefficient)
        .Field("driftFrictionFactor", &S::driftFrictionFactor)
        .Field("driftTurnFactor", &S::driftTurnFactor)
        .Field("rollingResistance", &S::rollingResistance)
        .Field("gravity", &S::gravity)
        .Field("burnoutRotationSpeed", &S::burnoutRotationSpeed)
        .Field("burnoutSmoothness", &S::burnoutSmoothness)
        .Field("maxWheelieAngle", &S::maxWheelieAngle)
        .Field("wheelieAnimationSpeed", &S::wheelieAnimationSpeed)
        .Field("alignRotatorSpeed_Ground", &S::alignRotatorSpeed_Ground)
        .Field("alignRotatorSpeed_Air", &S::alignRotatorSpeed_Air);
}

// Each curve is read at a speed ratio and its result multiplies a setting, so a value of 1 leaves
// that setting unchanged. ReverseAccelerationCurve is measured against reverseMaxSpeed and the
// others against maxSpeed. FrictionCurve looks at sideways speed alone, and like SteeringCurve it
// gets an absolute value, so it needs no negative range.
void BikeCurves::Reflect(platform::TypeBuilder<BikeCurves>& t) {
    t.Field("AccelerationCurve", &BikeCurves::AccelerationCurve)
        .Field("ReverseAccelerationCurve", &BikeCurves::ReverseAccelerationCurve)
        .Field("SteeringCurve", &BikeCurves::SteeringCurve)
        .Field("FrictionCurve", &BikeCurves::FrictionCurve)
        .Field("LeanCurve", &BikeCurves::LeanCurve);
}

// The three sources may be left empty, since the gear and sound code tests each before use;
// without a gearShiftSound the shift itself still takes place. minPitch is the engine's target at
// rest and maxPitch its target at the top of a gear.
void BikeAudio::Reflect(platform::TypeBuilder<BikeAudio>& t) {
    t.Field("engineSound", &BikeAudio::engineSound)
        .Field("gearShiftSound", &BikeAudio::gearShiftSound)
        .Field("minPitch", &BikeAudio::minPitch)
        .Field("maxPitch", &BikeAudio::maxPitch)
        .Field("SkidSound", &BikeAudio::SkidSound);
}

// calculateSurfaceParams raises the first two when the grounded state changes. OnGearChange is
// narrower than a change of currentGear: it needs throttle, forward motion, ground contact and no
// shift clip still playing.
void BikeEvents::Reflect(platform::TypeBuilder<BikeEvents>& t) {
    t.Field("OnTakeOff", &BikeEvents::OnTakeOff)
        .Field("OnGrounded", &BikeEvents::OnGrounded)
        .Field("OnGearChange", &BikeEvents::OnGearChange);
}

// The strings are the keys that readers see, so a member can be renamed freely while its string
// stays exactly as spelled, odd spellings included; changing one would cut off data saved under
// the old key. Entries with two member pointers reach into a nested record. front_ and rear_ share
// the WheelContact type, so a swapped pair such as compression_f and compression_r would still
// compile and silently exchange the wheels. StartBike and StopBike are exposed as callable
// methods, not values.
void K::Reflect(platform::TypeBuilder<K>& t) {
    t.State("bikeInput", &K::bikeInput)
        .Field("bikeReferences", &K::bikeReferences)
        .Field("bikeGeometry", &K::bikeGeometry)
        .Field("bikeSuspension", &K::bikeSuspension)
        .Field("bikeSettings", &K::bikeSettings)
        .Field("bikeCurves", &K::bikeCurves)
        .Field("bikeAudio", &K::bikeAudio)
        .Field("gearSpeeds", &K::gearSpeeds)
        .State("currentGear", &K::currentGear)
        .Field("bikeEvents", &K::bikeEvents)
        .State("maxFrontRaycastDistance", &K::front_, &WheelContact::rayLength)
        .State("maxRearRaycastDistance", &K::rear_, &WheelContact::rayLength)
        .State("wheelbase", &K::wheelbase)
        .State("snapDistance", &K::snapDistance)
        .State("groundNormal", &K::groundNormal)
        .State("groundNormal_front", &K::front_, &WheelContact::groundNormal)
        .State("groundNormal_rear", &K::rear_, &WheelContact::groundNormal)
        .State("projectedBikeForward", &K::projectedBikeForward)
        .State("projectedBikeUp", &K::projectedBikeUp)
        .State("projectedForwardOffsetAngle", &K::projectedForwardOffsetAngle)
        .State("bikeIsGrounded", &K::bikeIsGrounded)
        .State("frontWheelIsGrounded", &K::frontWheelIsGrounded)
        .State("rearWheelIsGrounded", &K::rearWheelIsGrounded)
        .State("isDoingWheelie", &K::isDoingWheelie)
        .State("canAccelerate", &K::canAccelerate)
        .State("canTurn", &K::canTurn)
        .State("compression_f", &K::front_, &WheelContact::compression)
        .State("compression_r", &K::rear_, &WheelContact::compression)
        .State("compression_Total", &K::compression_Total)
        .Property("localBikeVelocity", &K::localBikeVelocity)
        .Property("CurrentSteerInput", &K::CurrentSteerInput)
        .Property("skidmarkController", &K::skidmarkController)
        .State("wasGrounded", &K::wasGrounded)
        .State("bikeSnappedToGround", &K::bikeSnappedToGround)
        .State("compressionForSnap", &K::compressionForSnap)
        .State("isApplyingBrake", &K::isApplyingBrake)
        .State("isApplyingHandBrake", &K::isApplyingHandBrake)
        .State("currentSteerAngle", &K::currentSteerAngle)
        .State("steerSmoother", &K::steerSmoother)
        .Property("isDoingBurnout", &K::isDoingBurnout)
        .State("isBournoutRotating", &K::burnout_, &BurnoutState::rotating)
        .State("burnoutLerp", &K::burnout_, &BurnoutState::fade)
        .State("rotationAmount", &K::burnout_, &BurnoutState::rotationAmount)
        .State("rotationDirection", &K::burnout_, &BurnoutState::rotationDirection)
        .State("leanSmoother", &K::leanSmoother)
        .Property("currentLeanAngle", &K::currentLeanAngle)
        .State("currentGearTemp", &K::gear_, &GearState::recorded)
        .Property("CurrntGearProperty", &K::CurrntGearProperty)
        .State("forwardSlip_frontWheel", &K::front_, &WheelContact::forwardSlip)
        .State("forwardSlip_rearWheel", &K::rear_, &WheelContact::forwardSlip)
        .State("sideSlip_frontWheel", &K::front_, &WheelContact::sideSlip)
        .State("sideSlip_rearWheel", &K::rear_, &WheelContact::sideSlip)
        .State("TotalSlip_frontWheel", &K::front_, &WheelContact::totalSlip)
        .State("TotalSlip_rearWheel", &K::rear_, &WheelContact::totalSlip)
        .State("skidmarkIndexFront", &K::front_, &WheelContact::skidmarkIndex)
        .State("skidmarkIndexRear", &K::rear_, &WheelContact::skidmarkIndex)
        .Method("StartBike", &K::StartBike)
        .Method("StopBike", &K::StopBike);
}

}  // namespace Kestrel
