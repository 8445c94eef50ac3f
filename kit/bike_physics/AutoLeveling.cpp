/*
 * Turns the bike's attitude into corrective accelerations in two stages. Update measures once per
 * frame how far the bike's up vector leans along a flattened forward and a flattened right
 * direction, plus its travel angle and yaw rate. FixedUpdate then turns those stored numbers into
 * torques, so a physics step works with the measurements of the latest frame. RB_Controller
 * supplies ground contact and wheel colliders, Input_Manager the rider's lean and steering, and
 * GroundAngle, if present, the slope.
 */
#include "kit/bike_physics/AutoLeveling.h"

#include "kit/bike_physics/GroundAngle.h"
#include "kit/bike_physics/RB_Controller.h"
#include "kit/inputs/Input_Manager.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/GameObject.h"

namespace Tollan {

namespace Log = platform::Log;
using platform::ForceMode;
using platform::Vector3;

namespace {
// Beyond this angle between heading and travel (degrees) the bike counts as sliding sideways.
constexpr float kSlideAngle = 45;
}  // namespace

// GroundAngle is left out of the test because the code that uses it copes with null: the ground
// then counts as flat and the steep-wheelie multiplier is never applied.
void AutoLeveling::Start() {
    rb = GetComponent<platform::Rigidbody>();
    rbController = GetComponent<RB_Controller>();
    inputs = GetComponent<Input_Manager>();
    groundAngle = GetComponent<GroundAngle>();
    if (rb && rbController && inputs) return;
    Log::ErrorF(
        "AutoLeveling on '%s' needs a Rigidbody, an RB_Controller and an Input_Manager on its object; it "
        "stays switched off",
        gameObject().name().c_str());
    setEnabled(false);
}

bool AutoLeveling::HasParts() const { return rb && rbController && inputs; }

// The crash detector joins here when the kit has one; until then the bike never counts as crashed.
bool AutoLeveling::Crashed() const { return false; }

void AutoLeveling::Update() {
    if (!HasParts()) return;
    const platform::Transform& t = transform();
    const Vector3 forward = t.forward();
    const Vector3 right = t.right();
    const Vector3 up = t.up();
    const float forwardY = groundAngle ? groundAngle->forwardY : 0.0f;
    // The bike's own pitch is replaced by the slope's height, so that forwardDot measures pitch
    // against the ground. On flat ground forwardY is 0, and a 30 degree wheelie gives a forwardDot
    // of -0.5.
    flatFwd = Vector3::Normalize({forward.x, forwardY, forward.z});
    flatRight = Vector3::Normalize({right.x, 0, right.z});
    forwardDot = Vector3::Dot(up, flatFwd);
    rightDot = Vector3::Dot(up, flatRight);
    // Angle returns 0 for a zero vector, so a bike at rest has no travel angle.
    forwardAngle = Vector3::Angle(forward, Vector3::Normalize(rb->velocity()));
    upAngluarVelocity = rb->angularVelocity().y;
}

void AutoLeveling::FixedUpdate() {
    if (!HasParts()) return;
    if (!Crashed()) Level();
    // Yaw damping stands outside the crash test, so it does not depend on Crashed().
    AntiSpin();
}

void AutoLeveling::Level() {
    LevelRoll();
    AntiLoop();
}

void AutoLeveling::LevelRoll() {
    // Euler roll runs from 0 to 360, so a 10 degree lean reads as 10 on one side and 350 on the
    // other. The upper range is levelled only with a wheel on the ground, and rolls from 90 to 270
    // get no torque at all.
    const float roll = rb->rotation().eulerAngles().z;
    const bool grounded = rbController->isGrounded;
    if (!(roll < 90 || (roll > 270 && grounded))) return;
    const float lean = inputs->LeanInput();
    const float hz = inputs->HzInput();
    // Lean and steering pulling against each other would hold the bike over: level it twice as hard.
    if (lean == -hz && lean != 0 && hz != 0)
        rb->AddRelativeTorque({0, 0, 2 * rightDot * autoLevelForce}, ForceMode::Acceleration);
    // Acts in addition to the torque above. The default 0.2 is the sine of about 11.5 degrees, so
    // smaller leans are left to the rider. At a rightDot of 0.5 this adds 0.5 * 2 = 1, on top of
    // the 2 from opposed inputs.
    if (rightDot > dotForAutoLevel || rightDot < -dotForAutoLevel)
        rb->AddRelativeTorque({0, 0, rightDot * autoLevelForce}, ForceMode::Acceleration);
}

void AutoLeveling::AntiLoop() {
    // HasParts does not look at the wheels, so the list's size and both entries are tested here
    // before use.
    if (!safeWheelies || rbController->wheelColliders.size() < 2) return;
    const platform::WheelCollider* rear = rbController->wheelColliders[0];
    const platform::WheelCollider* front = rbController->wheelColliders[1];
    if (!rear || !front || !rear->isGrounded() || front->isGrounded()) return;
    // forwardDot is negative with the nose up, so the minus sign yields a positive, nose-down
    // torque. A 30 degree wheelie on flat ground gives -(2 * -0.5) * 10 = 10, and 12.5 once the
    // angle above the slope passes maxWheelieAngle.
    float torque = -(autoLevelForce * forwardDot) * antiLoopStrength;
    if (groundAngle && groundAngle->wheelieAngleMinusSurfaceAngle > maxWheelieAngle) torque *= maxAngleMultiplier;
    rb->AddRelativeTorque({torque, 0, 0}, ForceMode::Acceleration);
}

void AutoLeveling::AntiSpin() {
    if (!rbController->isGrounded || !(forwardAngle > kSlideAngle)) return;
    // Only the sign of the yaw rate matters: the counter-torque has a fixed size and acts about
    // the world's vertical axis, unlike the levelling torques, which use the bike's own axes.
    if (upAngluarVelocity > 0)
        rb->AddTorque({0, -antiSpinTorque, 0}, ForceMode::Acceleration);
    else if (upAngluarVelocity < 0)
        rb->AddTorque({0, antiSpinTorque, 0}, ForceMode::Acceleration);
}

void AutoLeveling::Reflect(platform::TypeBuilder<AutoLeveling>& t) {
    using A = AutoLeveling;
    // Tunable settings are entered with Field, while values measured at run time and looked-up
    // components are entered with State.
    t.State("flatFwd", &A::flatFwd)
        .State("flatRight", &A::flatRight)
        .State("forwardDot", &A::forwardDot)
        .State("rightDot", &A::rightDot)
        .Field("autoLevelForce", &A::autoLevelForce)
        .Field("safeWheelies", &A::safeWheelies)
        .Field("antiLoopStrength", &A::antiLoopStrength)
        .Field("maxWheelieAngle", &A::maxWheelieAngle)
        .Field("maxAngleMultiplier", &A::maxAngleMultiplier)
        .Field("dotForAutoLevel", &A::dotForAutoLevel)
        .State("forwardAngle", &A::forwardAngle)
        .Field("antiSpinTorque", &A::antiSpinTorque)
        .State("upAngluarVelocity", &A::upAngluarVelocity)
        .State("rb", &A::rb)
        .State("rbController", &A::rbController)
        .State("inputs", &A::inputs)
        .State("groundAngle", &A::groundAngle);
}

}  // namespace Tollan
