/*
 * Runs short simulations of single bodies or small groups and compares poses, velocities and ray
 * hits with values worked out by hand. A test builds objects through the fixture, sets fields on
 * the body or its transform, calls Steps and then reads the outcome, because forces, flags and
 * MovePosition take effect when a step runs. Gravity acts unless a test sets it to zero. A step
 * lasts 0.02 s, so 25 steps make half a second, and the expected distances rest on that. Tests
 * that loop over cases keep earlier bodies in the world and place the next one 10 units along x.
 */
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using RigidbodyTest = PhysicsFixture;

TEST_F(RigidbodyTest, BoxDroppedOnMeshComesToRestOnIt) {
    MeshFloor();
    Rigidbody& box = Box("Crate", {0, 3, 0}, {1, 0.5f, 1}, 5.0f);
    Steps(150);
    EXPECT_NEAR(box.position().y, 0.25f, 0.02f);
    EXPECT_NEAR(box.transform().position().y, 0.25f, 0.02f);
    EXPECT_LT(box.velocity().magnitude(), 0.05f);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

struct ForceCase {
    const char* name;
    ForceMode mode;
    Vector3 input;
    Vector3 expectedVelocity;  // after one step of a 2 kg body without gravity
};

// For the 2 kg body a force of 10 gives 10 / 2 * 0.02 = 0.1, and the same input as an acceleration
// gives 10 * 0.02 = 0.2. The impulse of 4 gives 2 and the velocity change of 3 stays 3, neither
// scaled by the step length.
TEST_F(RigidbodyTest, ForceModesScaleByMassAndStepAsDocumented) {
    world.setGravity({0, 0, 0});
    const ForceCase cases[] = {
        {"force: F/m over the step", ForceMode::Force, {10, 0, 0}, {10.0f / 2.0f * kStep, 0, 0}},
        {"acceleration: mass ignored", ForceMode::Acceleration, {10, 0, 0}, {10.0f * kStep, 0, 0}},
        {"impulse: at once over the mass", ForceMode::Impulse, {0, 4, 0}, {0, 2, 0}},
        {"velocity change: at once", ForceMode::VelocityChange, {0, 0, 3}, {0, 0, 3}},
    };
    float x = 0.0f;
    for (const ForceCase& c : cases) {
        SCOPED_TRACE(c.name);
        Rigidbody& rb = Box(c.name, {x += 10.0f, 0, 0}, {1, 1, 1}, 2.0f);
        rb.AddForce(c.input, c.mode);
        Steps(1);
        EXPECT_NEAR((rb.velocity() - c.expectedVelocity).magnitude(), 0.0f, 1e-4f);
        Steps(1);  // forces last one step only
        EXPECT_NEAR((rb.velocity() - c.expectedVelocity).magnitude(), 0.0f, 1e-4f);
    }
}

TEST_F(RigidbodyTest, ForceAtAPointAlsoTurnsAndPointVelocityFollows) {
    world.setGravity({0, 0, 0});
    Rigidbody& rb = Box("Bar", {0, 0, 0}, {2, 0.2f, 0.2f}, 1.0f);
    // The push of 1 acts upward at the bar's +X end, one unit from its centre. For 1 kg this gives
    // a linear speed of 1, and for a uniform bar with inertia (4 + 0.04) / 12 = 0.337 about z a
    // spin near 3 rad/s, well over the bound of 1 below.
    rb.AddForceAtPosition({0, 1, 0}, {1, 0, 0}, ForceMode::Impulse);
    Steps(1);
    EXPECT_NEAR(rb.velocity().y, 1.0f, 1e-4f);
    const Vector3 w = rb.angularVelocity();
    EXPECT_GT(std::fabs(w.z), 1.0f);
    const Vector3 com = rb.worldCenterOfMass();
    const Vector3 tip = rb.GetPointVelocity(com + Vector3(1, 0, 0));
    // Point velocity is the linear velocity plus w x r. With r = (1, 0, 0) the y part of the cross
    // product is just w.z.
    EXPECT_NEAR(tip.y, rb.velocity().y + Vector3::Cross(w, {1, 0, 0}).y, 1e-4f);
    EXPECT_GT(tip.y, rb.velocity().y);  // the pushed end moves faster
}

TEST_F(RigidbodyTest, FrozenRotationAxesHoldUnderTorque) {
    world.setGravity({0, 0, 0});
    struct Case {
        const char* name;
        RigidbodyConstraints freeze;
        bool x, y, z;  // which body axes may still turn
    };
    const Case cases[] = {
        {"none frozen", RigidbodyConstraints::None, true, true, true},
        {"x and z frozen (a bike's roll and pitch)",
         RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ, false, true, false},
        {"all rotation frozen", RigidbodyConstraints::FreezeRotation, false, false, false},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rigidbody& rb = Box(c.name, {x += 10.0f, 0, 0});
        // The 30 degree yaw makes body axes differ from world axes, so a freeze applied to world x
        // and z could be told apart from one applied to the body's own.
        rb.transform().setRotation(Quaternion::Euler(0, 30, 0));
        rb.constraints = c.freeze;
        for (int i = 0; i < 20; ++i) {
            rb.AddTorque({3, 5, 7});
            // At the first step the offset (0.2, 0.4, 0) turns this force into a torque of (4, -2,
            // 0). Added to (3, 5, 7) that makes (7, 3, 7), so x, y and z are all driven and a
            // frozen axis has something to resist.
            rb.AddForceAtPosition({0, 0, 10}, rb.position() + Vector3(0.2f, 0.4f, 0));
            Steps(1);
        }
        // Angular velocity is in world space; the inverse rotation brings it into the body's axes,
        // where the constraints are defined.
        const Vector3 local = Quaternion::Inverse(rb.rotation()) * rb.angularVelocity();
        EXPECT_EQ(std::fabs(local.x) > 0.1f, c.x);
        EXPECT_EQ(std::fabs(local.y) > 0.1f, c.y);
        EXPECT_EQ(std::fabs(local.z) > 0.1f, c.z);
        // With x and z frozen the body can turn about its own up axis at most, so that axis must
        // still point straight up. The case with all rotation frozen passes through here too.
        if (!c.x && !c.z) {
            const Vector3 up = rb.transform().up();
            EXPECT_NEAR(up.y, 1.0f, 1e-4f);
        }
    }
}

TEST_F(RigidbodyTest, FrozenPositionAxesHold) {
    Rigidbody& rb = Box("Slider", {0, 5, 0});
    rb.constraints = RigidbodyConstraints::FreezePositionY;
    // Gravity stays on, so the frozen y axis has to withstand it for the whole run. The free x
    // axis covers 3 * 0.5 s = 1.5.
    rb.AddForce({3, 0, 0}, ForceMode::VelocityChange);
    Steps(25);
    EXPECT_NEAR(rb.position().y, 5.0f, 1e-4f);
    EXPECT_NEAR(rb.position().x, 1.5f, 0.01f);
}

TEST_F(RigidbodyTest, MovePositionSweepsAndKeepsVelocityWhereATeleportJumps) {
    world.setGravity({0, 0, 0});
    GameObject& wall = Object("Wall", {3, 0, 0});
    // The wall spans x from 2.75 to 3.25. A box 0.5 wide therefore touches it when its centre
    // reaches 2.5.
    wall.AddComponent<BoxCollider>().size = {0.5f, 4, 4};

    // Teleported past the wall: there at once, nothing in between is touched.
    Rigidbody& jumper = Box("Jumper", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    jumper.setVelocity({0, 0, 1});
    jumper.transform().setPosition({6, 0, 0});
    // Read before any step: a change to the transform must already show in the body's position.
    EXPECT_NEAR(jumper.position().x, 6.0f, 1e-5f);
    Steps(1);
    EXPECT_NEAR(jumper.position().x, 6.0f, 1e-5f);
    EXPECT_NEAR(jumper.velocity().z, 1.0f, 1e-4f);

    // Moved: takes effect at the step, travels there and keeps its own velocity afterwards.
    Rigidbody& mover = Box("Mover", {0, 0, 10}, {0.5f, 0.5f, 0.5f});
    mover.setVelocity({0, 1, 0});
    mover.MovePosition({1, 0, 10});
    // Still at the start, since the move is merely requested until the step runs.
    EXPECT_NEAR(mover.position().x, 0.0f, 1e-5f);
    Steps(1);
    EXPECT_NEAR(mover.position().x, 1.0f, 1e-3f);
    // Covering 1 unit in one step amounts to 50 units per second, and none of that may remain as
    // velocity once the move is done.
    EXPECT_NEAR(mover.velocity().x, 0.0f, 1e-3f);
    EXPECT_NEAR(mover.velocity().y, 1.0f, 1e-3f);

    // Moved through the wall: it is stopped by it instead of ending beyond.
    Rigidbody& blocked = Box("Blocked", {2.0f, 0, 0}, {0.5f, 0.5f, 0.5f});
    // The targets advance by 0.6 per step. The last one, 3.8, would put the box wholly beyond the
    // wall, so ending under 2.8 shows that the wall held it; the gap between 2.5 and 2.8 allows
    // for some penetration.
    blocked.MovePosition({2.6f, 0, 0});
    Steps(1);
    blocked.MovePosition({3.2f, 0, 0});
    Steps(1);
    blocked.MovePosition({3.8f, 0, 0});
    Steps(3);
    EXPECT_LT(blocked.position().x, 2.8f);
}

TEST_F(RigidbodyTest, MovingTheTransformByHandTeleportsTheBody) {
    Floor();
    Rigidbody& rb = Box("Respawned", {0, 0.5f, 0});
    // These steps give the body a simulated pose first, so the later change has to override a pose
    // that physics already holds.
    Steps(10);
    rb.transform().SetPositionAndRotation({20, 3, -4}, Quaternion::Euler(0, 90, 0));
    Steps(1);
    EXPECT_NEAR(rb.position().x, 20.0f, 1e-4f);
    EXPECT_NEAR(rb.position().z, -4.0f, 1e-4f);
    // Gravity acts during the one step after the jump, but from near rest it lowers the body by
    // only about 0.004, so 2.9 separates a teleport from a body still on the floor.
    EXPECT_GT(rb.position().y, 2.9f);
    EXPECT_NEAR(Quaternion::Angle(rb.rotation(), Quaternion::Euler(0, 90, 0)), 0.0f, 0.1f);
}

TEST_F(RigidbodyTest, KinematicBodyFeelsNothingButPushesOthers) {
    world.setGravity({0, 0, 0});
    Rigidbody& pusher = Box("Pusher", {0, 0, 0});
    pusher.isKinematic = true;
    Rigidbody& ball = Box("Ball", {1.2f, 0, 0});
    // A dynamic body would shoot off at 100 units per second; the kinematic one must keep y = 0.
    pusher.AddForce({0, 100, 0}, ForceMode::VelocityChange);
    for (int i = 1; i <= 20; ++i) {
        // Targets are absolute and reach x = 1 after 20 steps. At 0.05 per step the pusher travels
        // at 2.5 units per second, so the pushed body should end up well above the 1.0 checked
        // below.
        pusher.MovePosition({0.05f * float(i), 0, 0});
        Steps(1);
    }
    EXPECT_NEAR(pusher.position().y, 0.0f, 1e-5f);
    EXPECT_NEAR(pusher.position().x, 1.0f, 1e-4f);
    EXPECT_GT(ball.position().x, 1.9f);
    EXPECT_GT(ball.velocity().x, 1.0f);
}

TEST_F(RigidbodyTest, ChildCollidersFormOneBodyAndFollowTheirObjects) {
    Floor();
    Rigidbody& rb = Box("Cart", {0, 2, 0}, {1, 0.2f, 1}, 10.0f);
    GameObject& arm = Object("Arm", {}, &rb.transform());
    arm.transform().setLocalPosition({2, 0, 0});
    arm.AddComponent<BoxCollider>().size = {0.2f, 0.2f, 0.2f};
    Steps(1);
    // The centre of mass lies between the two shapes, weighted by volume.
    EXPECT_GT(rb.worldCenterOfMass().x, 0.0f);
    // The volumes are 1 * 0.2 * 1 = 0.2 at x = 0 and 0.2 cubed = 0.008 at x = 2, so the centre
    // lies at 0.016 / 0.208 = 0.077.
    EXPECT_LT(rb.worldCenterOfMass().x, 0.1f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({2, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, arm.GetComponent<BoxCollider>());
    // The hit names the child's own collider, yet the body it belongs to is the one on the parent.
    EXPECT_EQ(hit.rigidbody(), &rb);
    // Turning the child about the body moves its shape there by the next step.
    rb.constraints = RigidbodyConstraints::FreezeAll;
    arm.transform().setLocalPosition({0, 0, 2});
    Steps(1);
    ASSERT_TRUE(Physics::Raycast({0, 5, 2}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, arm.GetComponent<BoxCollider>());
    // The length of 4 ends this ray at y = 1. It would have met the arm at its old place near y =
    // 2, but stops before it can hit the floor.
    EXPECT_FALSE(Physics::Raycast({2, 5, 0}, {0, -1, 0}, hit, 4.0f));
}

TEST_F(RigidbodyTest, InterpolationDrawsBetweenTheLastTwoSteps) {
    world.setGravity({0, 0, 0});
    Rigidbody& rb = Box("Smooth", {0, 0, 0});
    rb.interpolation = RigidbodyInterpolation::Interpolate;
    rb.setVelocity({1, 0, 0});
    Steps(2);                    // physics at 0.04
    engine.Frame(kStep * 0.5f);  // no step: half-way between the two last poses
    // The last two poses are x = 0.02 and 0.04, so half-way is 0.03, while the body itself keeps
    // reporting 0.04.
    EXPECT_NEAR(rb.transform().position().x, 0.03f, 1e-4f);
    EXPECT_NEAR(rb.position().x, 0.04f, 1e-4f);
    engine.Frame(kStep * 0.5f);  // the next step, and the drawn pose catches up
    // The two half frames add up to a full step, so a new pose at 0.06 exists but none of the next
    // interval has passed. Drawing therefore shows the older pose, 0.04, one step behind the body.
    EXPECT_NEAR(rb.transform().position().x, 0.06f - 0.02f + 0.0f, 1e-3f);
    EXPECT_NEAR(rb.position().x, 0.06f, 1e-4f);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// A box holds on a slope when its friction exceeds tan(20 degrees) = 0.36, so 0 must slide and 1
// must hold.
TEST_F(RigidbodyTest, FrictionDecidesWhetherABoxSlidesDownASlope) {
    struct Case {
        const char* name;
        float friction;
        bool slides;
    };
    const Case cases[] = {{"ice", 0.0f, true}, {"rubber", 1.0f, false}};
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& slope = Object("Slope", {x, 0, 0});
        slope.transform().setRotation(Quaternion::Euler(-20, 0, 0));
        auto& ground = slope.AddComponent<BoxCollider>();
        ground.size = {4, 1, 20};
        // This offset puts the top face through the object's origin, so a unit box placed 0.5
        // along the slope's up axis starts flush with the surface.
        ground.center = {0, -0.5f, 0};
        ground.material.friction = c.friction;
        Rigidbody& box = Box("Crate", slope.transform().TransformPoint({0, 0.5f, 0}), {1, 1, 1}, 2.0f);
        box.transform().setRotation(slope.transform().rotation());
        // Both surfaces get the same value, so averaging, multiplying or taking the smaller or
        // larger of 0 and 0, or 1 and 1, gives the same friction.
        box.GetComponent<BoxCollider>()->material.friction = c.friction;
        Steps(25);
        // Measured after half a second so that settling onto the surface does not count as
        // sliding. Without friction the box then covers roughly 1.3 in the second half.
        const Vector3 start = box.position();
        Steps(25);
        EXPECT_EQ(Vector3::Distance(box.position(), start) > 0.1f, c.slides);
        x += 10.0f;
    }
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST_F(RigidbodyTest, CentreOfMassCanBeSetWithoutMovingTheObject) {
    world.setGravity({0, 0, 0});
    Rigidbody& rb = Box("Hammer", {0, 2, 0}, {0.2f, 2, 0.2f}, 3.0f);
    Steps(1);
    EXPECT_NEAR((rb.worldCenterOfMass() - Vector3(0, 2, 0)).magnitude(), 0.0f, 1e-4f);
    // The centre is given in the object's local space: 0.8 above the object at y = 2 gives 2.8 in
    // the world.
    rb.setCenterOfMass({0, 0.8f, 0});
    Steps(1);
    EXPECT_NEAR((rb.transform().position() - Vector3(0, 2, 0)).magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR((rb.worldCenterOfMass() - Vector3(0, 2.8f, 0)).magnitude(), 0.0f, 1e-4f);
    // A push through the new centre moves without turning; one through the old centre turns it.
    rb.AddForceAtPosition({1, 0, 0}, rb.worldCenterOfMass(), ForceMode::Impulse);
    Steps(1);
    EXPECT_LT(rb.angularVelocity().magnitude(), 1e-4f);
    // The object's origin now lies 0.8 below the centre of mass, which gives this push a lever
    // arm.
    rb.AddForceAtPosition({1, 0, 0}, rb.transform().position(), ForceMode::Impulse);
    Steps(1);
    EXPECT_GT(rb.angularVelocity().magnitude(), 0.1f);
    rb.ResetCenterOfMass();
    Steps(1);
    // The earlier pushes have set the body moving, so the two points are compared with each other
    // and not with a fixed position.
    EXPECT_NEAR(Vector3::Distance(rb.worldCenterOfMass(), rb.transform().position()), 0.0f, 1e-3f);
}

TEST_F(RigidbodyTest, KinematicFlagAndGravitySwitchTakeEffectAtTheNextStep) {
    Rigidbody& rb = Box("Lift", {0, 5, 0});
    rb.isKinematic = true;
    Steps(25);
    EXPECT_NEAR(rb.position().y, 5.0f, 1e-5f);
    rb.isKinematic = false;
    rb.useGravity = false;
    // Holding still at 5 also shows that no fall speed built up while the body was kinematic.
    Steps(25);
    EXPECT_NEAR(rb.position().y, 5.0f, 1e-5f);
    rb.useGravity = true;
    Steps(25);  // half a second of free fall
    // The formula gives a drop of 1.226. Stepping that updates velocity before position drops 9.81
    // * 0.0004 * 325 = 1.275 in 25 steps, and the tolerance of 0.1 covers the difference.
    EXPECT_NEAR(rb.position().y, 5.0f - 0.5f * 9.81f * 0.25f, 0.1f);
}

}  // namespace
}  // namespace physics_test
