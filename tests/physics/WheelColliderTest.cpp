/*
 * Builds a two-wheeled rig on a large static box and compares its suspension, drive, braking and
 * cornering with closed-form predictions. A test calls Slope for the ground and Rig for the body,
 * lets the springs settle for some steps, then sets torque, steering or velocity and samples the
 * wheels as it steps. The constants below feed both the rig and the predictions, so changing one
 * shifts both together. Drag and wheel damping that would upset the formulas are set to zero in
 * the helpers.
 */
#include "PhysicsFixture.h"

#include <algorithm>
#include <limits>

#include "platform/core/Log.h"
#include "platform/physics/WheelCollider.h"

namespace physics_test {
namespace {

constexpr float kMass = 200.0f;
constexpr float kRadius = 0.35f;
constexpr float kWheelMass = 15.0f;
constexpr float kWheelbase = 1.6f;

// A body on two wheels, front and rear, free to pitch and yaw but not to roll.
struct TwoWheelRig {
    // The pointers refer to components owned by the scene's objects and become invalid when those
    // objects are destroyed.
    Rigidbody* body = nullptr;
    WheelCollider* front = nullptr;
    WheelCollider* rear = nullptr;

    float forwardSpeed() const { return Vector3::Dot(body->velocity(), body->transform().forward()); }
    // An Euler angle wraps around, so a difference of two headings has to go through DeltaAngle.
    float headingDeg() const { return body->rotation().eulerAngles().y; }
};

class WheelColliderTest : public PhysicsFixture {
protected:
    WheelCollider& Wheel(Transform& parent, const char* name, float z) {
        GameObject& go = Object(name, {}, &parent);
        go.transform().setLocalPosition({0, 0, z});
        WheelCollider& w = go.AddComponent<WheelCollider>();
        w.radius = kRadius;
        w.mass = kWheelMass;
        w.suspensionDistance = 0.3f;
        // The last value places the spring's rest point half-way along the 0.3 of travel, the 0.15
        // used in the ride height formula.
        w.suspensionSpring = {20000.0f, 2000.0f, 0.5f};
        // With no damping, a rolling wheel loses no speed of its own, which the predicted speeds
        // and stopping times rely on.
        w.wheelDampingRate = 0.0f;
        return w;
    }

    TwoWheelRig Rig(Vector3 at, Quaternion rotation = Quaternion::identity()) {
        TwoWheelRig rig;
        GameObject& root = Object("Rig", at);
        root.transform().setRotation(rotation);
        auto& box = root.AddComponent<BoxCollider>();
        box.size = {0.6f, 0.3f, 2.0f};
        // The box's underside sits 0.1 below the root, so at the ride height of 0.45 it clears
        // flat ground by 0.35 and the wheels alone carry the rig.
        box.center = {0, 0.05f, 0};
        rig.body = &root.AddComponent<Rigidbody>();
        rig.body->mass = kMass;
        rig.body->angularDrag = 0.0f;
        // Both wheels lie on the centre line and give no support against toppling sideways.
        rig.body->constraints = RigidbodyConstraints::FreezeRotationZ;
        rig.front = &Wheel(root.transform(), "Front", kWheelbase * 0.5f);
        rig.rear = &Wheel(root.transform(), "Rear", -kWheelbase * 0.5f);
        return rig;
    }

    // Ground as a static box whose top face passes through the origin, pitched (climbing toward +Z)
    // and rolled (a camber across X).
    void Slope(float pitchDeg, float rollDeg) {
        // Other code here relies on this name: the ground hit test compares it, and the slope test
        // looks it up to destroy the ground.
        GameObject& go = Object("Ground");
        go.transform().setRotation(Quaternion::Euler(-pitchDeg, 0, rollDeg));
        auto& box = go.AddComponent<BoxCollider>();
        box.size = {400, 1, 400};
        box.center = {0, -0.5f, 0};
    }

    // Where the rig stands on flat ground at rest.
    static constexpr float kRideHeight = 0.45f;

    // Rolling without slip turns a wheel at speed / radius radians per second; a speed of 1 gives
    // 2.86 rad/s, or about 27.3 rpm.
    static float Rpm(float speed) { return speed / kRadius * 60.0f / (2.0f * Mathf::PI); }
};

TEST_F(WheelColliderTest, RigSettlesOnItsSuspensionAndReportsTheGroundHit) {
    Slope(0, 0);
    TwoWheelRig rig = Rig({0, 0.6f, 0});
    Steps(150);
    EXPECT_TRUE(rig.front->isGrounded());
    EXPECT_NEAR(rig.body->velocity().magnitude(), 0.0f, 0.01f);
    // Each spring carries half the weight: 0.15 - 981 / 20000 of travel left, plus the radius.
    const float expected = 0.15f - kMass * 9.81f * 0.5f / 20000.0f + kRadius;
    // With the numbers filled in, 0.15 - 0.049 + 0.35 = 0.451. The rig starts at 0.6 and has to
    // sink to this height.
    EXPECT_NEAR(rig.body->position().y, expected, 0.005f);
    WheelHit hit, other;
    ASSERT_TRUE(rig.rear->GetGroundHit(hit));
    ASSERT_TRUE(rig.front->GetGroundHit(other));
    // At rest the two contact forces together must carry the full weight, 200 * 9.81 = 1962.
    EXPECT_NEAR(hit.force + other.force, kMass * 9.81f, 10.0f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(hit.point.z, -kWheelbase * 0.5f, 1e-3f);
    EXPECT_EQ(hit.collider->gameObject().name(), "Ground");
    Vector3 p;
    Quaternion q;
    rig.front->GetWorldPose(p, q);
    EXPECT_NEAR(p.y, kRadius, 0.005f);  // the wheel touches the ground
}

TEST_F(WheelColliderTest, LowTorqueReachesThePredictedSpeedWithoutSlipping) {
    Slope(0, 0);
    TwoWheelRig rig = Rig({0, kRideHeight, 0});
    Steps(50);
    const float torque = 40.0f;
    rig.rear->motorTorque = torque;
    float worstSlip = 0.0f;
    const int steps = 150;
    for (int i = 0; i < steps; ++i) {
        Steps(1);
        WheelHit hit;
        // Losing contact for even one step would break the constant push the prediction assumes,
        // so the test ends there.
        ASSERT_TRUE(rig.rear->GetGroundHit(hit));
        worstSlip = std::max(worstSlip, std::fabs(hit.forwardSlip));
    }
    // Force T / r drives the body and spins both wheels up: m + 2 I / r^2.
    const float inertia = 0.5f * kWheelMass * kRadius * kRadius;
    // The push is 40 / 0.35 = 114.3. Each wheel's I / r^2 is half its mass, so the two add 15 to
    // the 200 of the body. That gives 114.3 / 215 = 0.53 per second squared and about 1.6 after 3
    // s.
    const float expected = torque / kRadius / (kMass + 2.0f * inertia / (kRadius * kRadius)) * steps * kStep;
    EXPECT_NEAR(rig.forwardSpeed(), expected, 0.03f * expected);
    EXPECT_LT(worstSlip, rig.rear->forwardFriction.extremumSlip);
    // The tyre passes on force through slip, so a driven wheel must show a little of it.
    EXPECT_GT(worstSlip, 0.0f);
    EXPECT_NEAR(rig.rear->rpm(), Rpm(rig.forwardSpeed()), 0.02f * Rpm(expected));
    EXPECT_NEAR(rig.front->rpm(), Rpm(rig.forwardSpeed()), 0.02f * Rpm(expected));
}

TEST_F(WheelColliderTest, HighTorqueSpinsTheWheelBeyondTheExtremumSlip) {
    Slope(0, 0);
    TwoWheelRig rig = Rig({0, kRideHeight, 0});
    Steps(50);
    // This asks for 3000 / 0.35 = 8571 at the contact, while the rear wheel carries roughly 981,
    // so grip runs out and the wheel spins up.
    rig.rear->motorTorque = 3000.0f;
    Steps(50);
    WheelHit hit;
    ASSERT_TRUE(rig.rear->GetGroundHit(hit));
    EXPECT_GT(hit.forwardSlip, rig.rear->forwardFriction.extremumSlip);
    EXPECT_GT(rig.rear->rpm(), 1.5f * Rpm(rig.forwardSpeed()));
    // The push is capped by the sliding grip of the rear's load.
    EXPECT_LT(rig.forwardSpeed(), 9.81f * 0.5f * 1.0f * 1.0f + 0.1f);
    // A spinning wheel must still push the rig forward.
    EXPECT_GT(rig.forwardSpeed(), 0.5f);
}

TEST_F(WheelColliderTest, BrakeTorqueStopsTheRigAndHoldsIt) {
    Slope(0, 0);
    TwoWheelRig rig = Rig({0, kRideHeight, 0});
    Steps(50);
    rig.body->setVelocity({0, 0, 10});
    Steps(5);
    // The starting speed is measured after five steps, once the wheels have had time to spin up,
    // and not taken as the 10 set above.
    const float v0 = rig.forwardSpeed();
    const float brake = 150.0f;
    rig.front->brakeTorque = brake;
    rig.rear->brakeTorque = brake;
    int stepsToStop = 0;
    // The step limit ends the loop if the brakes fail to stop the rig; the time check below then
    // fails.
    while (rig.forwardSpeed() > 0.01f && stepsToStop < 500) {
        Steps(1);
        ++stepsToStop;
    }
    const float inertia = 0.5f * kWheelMass * kRadius * kRadius;
    // The brakes pull with 2 * 150 / 0.35 = 857, and 857 / 215 gives about 4 per second squared.
    // From a speed near 10 the rig stops in roughly 2.5 s, or 125 steps.
    const float deceleration = 2.0f * brake / kRadius / (kMass + 2.0f * inertia / (kRadius * kRadius));
    EXPECT_NEAR(float(stepsToStop) * kStep, v0 / deceleration, 0.08f * v0 / deceleration);
    Steps(50);  // the nose dive rocks back
    const float z = rig.body->position().z;
    Steps(200);
    EXPECT_NEAR(rig.body->position().z, z, 0.002f);
    EXPECT_NEAR(rig.front->rpm(), 0.0f, 0.1f);
}

TEST_F(WheelColliderTest, BrakedRigHoldsOnASlopeWithoutCreeping) {
    struct Case {
        const char* name;
        float pitch, roll;
    };
    // Uphill is held by the brakes, camber by sideways grip since the wheels point across the
    // slope, and the last case needs both at once.
    const Case cases[] = {{"uphill", 12, 0}, {"camber", 0, 12}, {"both", 8, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Slope(c.pitch, c.roll);
        TwoWheelRig rig = Rig({0, 0.8f, 0});
        rig.front->brakeTorque = 800.0f;
        rig.rear->brakeTorque = 800.0f;
        // The rig drops from above its ride height, so it gets 2 s to settle before its parking
        // place is recorded.
        Steps(100);
        const Vector3 parked = rig.body->position();
        Steps(500);  // ten seconds
        EXPECT_LT(Vector3::Distance(rig.body->position(), parked), 0.002f);
        EXPECT_LT(rig.body->velocity().magnitude(), 0.01f);
        // The next case builds its ground at the same origin. Left in place, the old ground would
        // overlap it and share its name.
        for (const auto& o : std::vector<GameObject*>{&rig.body->gameObject(), scene().Find("Ground")})
            scene().Destroy(*o);
    }
}

TEST_F(WheelColliderTest, PitchedRigRunningFastKeepsItsRideHeight) {
    // The suspension stretches only with motion along the ground normal; speed along the ground through
    // a tilted suspension once read as stretching, the damper let go and the rig sank at speed.
    Slope(0, 0);
    TwoWheelRig rig = Rig({0, kRideHeight, 0});
    // With the centre 0.5 ahead, the front wheel carries (0.8 + 0.5) / 1.6 = 81 % of the weight.
    // Its spring gives about 0.06 more than the rear one, a pitch of some 2 degrees over the
    // wheelbase.
    rig.body->setCenterOfMass({0, 0, 0.5f});  // nose heavy: it sits pitched forward
    Steps(100);
    // Without a real pitch the run below would prove nothing about a tilted suspension, so this is
    // a precondition.
    ASSERT_GT(rig.body->rotation().eulerAngles().x, 0.5f);
    const float height = rig.body->position().y;
    rig.body->setVelocity(rig.body->transform().forward() * 30.0f);
    float lowest = height;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        // The minimum is kept over the whole run because a sink that recovers before the end would
        // otherwise go unnoticed.
        lowest = std::min(lowest, rig.body->position().y);
    }
    EXPECT_GT(lowest, height - 0.02f);
    EXPECT_TRUE(rig.front->isGrounded() && rig.rear->isGrounded());
}

TEST_F(WheelColliderTest, SteeredRigCornersWithSidewaysSlip) {
    Slope(0, 0);
    TwoWheelRig rig = Rig({0, kRideHeight, 0});
    Steps(50);
    rig.body->setVelocity({0, 0, 6});
    Steps(5);
    rig.front->steerAngle = 10.0f;
    float slip = 0.0f;
    const float before = rig.headingDeg();
    const int steps = 50;
    for (int i = 0; i < steps; ++i) {
        Steps(1);
        WheelHit hit;
        ASSERT_TRUE(rig.front->GetGroundHit(hit));
        slip = std::max(slip, std::fabs(hit.sidewaysSlip));
    }
    // Kinematic turn: yaw rate v / R with R = wheelbase / tan(steer); a right steer turns clockwise.
    const float v = rig.forwardSpeed();
    // The radius is 1.6 / tan(10 degrees) = 9.07, so at a speed of 6 the rig turns about 38
    // degrees in the one second simulated. The tolerance of 20 % leaves room for tyre slip and
    // lost speed.
    const float yawRate = v / (kWheelbase / std::tan(10.0f * Mathf::Deg2Rad)) * Mathf::Rad2Deg;
    const float turned = Mathf::DeltaAngle(before, rig.headingDeg());
    EXPECT_GT(turned, 0.0f);
    EXPECT_NEAR(turned, yawRate * steps * kStep, 0.2f * yawRate * steps * kStep);
    EXPECT_GT(slip, 0.005f);
    // Clockwise from +Z leads toward +X, so the path has to bend that way as well.
    EXPECT_GT(rig.body->position().x, 0.2f);
}

TEST_F(WheelColliderTest, BadWheelSettingsKeepTheWheelOffTheGroundWithAWarning) {
    Log::SetStderrEnabled(false);
    // Capture starts before the first step so that warnings raised while stepping are counted.
    Log::BeginCapture();
    Slope(0, 0);
    TwoWheelRig rig = Rig({0, kRideHeight, 0});
    rig.front->radius = 0.0f;
    rig.rear->motorTorque = std::numeric_limits<float>::quiet_NaN();
    Steps(50);
    EXPECT_FALSE(rig.front->isGrounded());
    EXPECT_TRUE(rig.body->position().isFinite());
    // A NaN torque must not reach the wheel's spin, and through it the body.
    EXPECT_TRUE(std::isfinite(rig.rear->rpm()));
    // Exactly one match after 50 steps: the bad setting is reported once and not again at each
    // step.
    EXPECT_EQ(Log::CountCaptured("radius must be above 0", LogLevel::Warning), 1);
    EXPECT_EQ(Log::CountCaptured("counts as 0", LogLevel::Warning), 1);
    Log::EndCapture();
    // The log switches apply beyond this test, so both are put back for the tests that follow.
    Log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace physics_test
