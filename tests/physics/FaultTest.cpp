/*
 * Feeds a physics world bad input and checks that it shrugs it off: non-finite vectors, useless
 * step lengths, refused masses and shapes of no size. Log capture runs for the length of each
 * test, so a warning is found by a piece of its text and counted, which shows that a repeated
 * fault is reported once.
 */
#include "PhysicsFixture.h"

#include <limits>

#include "platform/core/Log.h"

namespace physics_test {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

class FaultTest : public PhysicsFixture {
protected:
    FaultTest() {
        // Log settings are static and outlive the fixture, so the destructor has to put both back
        // or later tests would run silent.
        Log::SetStderrEnabled(false);
        Log::BeginCapture();
    }
    ~FaultTest() override {
        Log::EndCapture();
        Log::SetStderrEnabled(true);
    }
    static bool Finite(const Rigidbody& rb) {
        return rb.position().isFinite() && rb.velocity().isFinite() && rb.angularVelocity().isFinite() &&
               rb.rotation().isFinite() && rb.transform().position().isFinite() && rb.transform().rotation().isFinite();
    }
};

TEST_F(FaultTest, NonFiniteInputsAreIgnoredWithOneWarning) {
    Floor();
    Rigidbody& rb = Box("Crate", {0, 0.5f, 0});
    const Vector3 bad[] = {{kNaN, 0, 0}, {0, kInf, 0}, {0, 0, -kInf}};
    for (int round = 0; round < 3; ++round)
        for (Vector3 v : bad) {
            rb.AddForce(v);
            rb.AddForce(v, ForceMode::Impulse);
            rb.AddForceAtPosition({0, 1, 0}, v);
            // Here the force is sound and the point of attack is bad; the call before has it the
            // other way round.
            rb.AddForceAtPosition(v, rb.position(), ForceMode::Acceleration);
            rb.AddTorque(v, ForceMode::VelocityChange);
            rb.AddRelativeTorque(v);
            rb.setVelocity(v);
            rb.setAngularVelocity(v);
            rb.MovePosition(v);
            rb.setPosition(v);
            rb.MoveRotation({kNaN, 0, 0, 1});
            Steps(1);
        }
    Steps(20);
    EXPECT_TRUE(Finite(rb));
    EXPECT_NEAR(rb.position().y, 0.5f, 0.02f);
    // Three rounds of three vectors and eleven calls make 99 bad inputs, yet one warning.
    EXPECT_EQ(Log::CountCaptured("not a finite number", LogLevel::Warning), 1);
}

TEST_F(FaultTest, StepsOfZeroOrNegativeLengthAreSkippedWithOneWarning) {
    Rigidbody& rb = Box("Faller", {0, 5, 0});
    for (float dt : {0.0f, -0.02f, kNaN, kInf}) world.Step(dt);
    EXPECT_EQ(world.stepCount(), 0);
    EXPECT_NEAR(rb.position().y, 5.0f, 1e-6f);
    EXPECT_EQ(Log::CountCaptured("zero or negative length", LogLevel::Warning), 1);
    world.Step(kStep);
    EXPECT_EQ(world.stepCount(), 1);
}

TEST_F(FaultTest, MassOfZeroOrLessIsRefusedAndThePreviousKept) {
    world.setGravity({0, 0, 0});
    Rigidbody& rb = Box("Crate", {0, 0, 0}, {1, 1, 1}, 4.0f);
    Steps(1);
    for (float m : {0.0f, -3.0f, kNaN, kInf}) {
        rb.mass = m;
        Steps(1);
        EXPECT_EQ(rb.mass, 4.0f);
    }
    rb.AddForce({8, 0, 0}, ForceMode::Impulse);
    // 8 / 4 = 2: the impulse is divided by the kept mass. The second one adds 8 / 8 = 1, hence 3
    // below.
    EXPECT_NEAR(rb.velocity().x, 2.0f, 1e-5f);
    EXPECT_EQ(Log::CountCaptured("mass must be above 0", LogLevel::Warning), 1);
    // An impulse given right after a change already uses the new mass.
    rb.mass = 8.0f;
    rb.AddForce({8, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(rb.velocity().x, 3.0f, 1e-5f);
}

TEST_F(FaultTest, DegenerateShapesStayFinite) {
    Floor();
    Rigidbody& flat = Box("Flat", {0, 1, 0}, {0, 0, 0});
    GameObject& go = Object("Scaled", {3, 1, 0});
    // A zero scale shrinks the sphere to nothing even though its own radius is left alone.
    go.transform().setLocalScale({0, 0, 0});
    go.AddComponent<SphereCollider>();
    Rigidbody& scaled = go.AddComponent<Rigidbody>();
    Steps(50);
    EXPECT_TRUE(Finite(flat));
    EXPECT_TRUE(Finite(scaled));
}

}  // namespace
}  // namespace physics_test
