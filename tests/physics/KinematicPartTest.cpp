// A kinematic body that nothing can touch waits outside the simulation; these check that it still
// senses, moves and holds like any other, and comes back in when it turns into something that can.
#include "PhysicsFixture.h"

#include <string>

#include "platform/physics/FixedJoint.h"
#include "platform/scene/Behaviour.h"

namespace physics_test {
namespace {

class TriggerLog : public Behaviour {
public:
    std::vector<std::string> entered;
    void OnTriggerEnter(Collider& other) override { entered.push_back(other.gameObject().name()); }
};

class KinematicPartTest : public PhysicsFixture {
protected:
    // A kinematic body with one sphere collider, a trigger unless asked otherwise.
    Rigidbody& Part(Vector3 at, float radius = 0.3f) {
        GameObject& go = Object("Part", at);
        auto& sphere = go.AddComponent<SphereCollider>();
        sphere.radius = radius;
        sphere.isTrigger = true;
        Rigidbody& rb = go.AddComponent<Rigidbody>();
        rb.isKinematic = true;
        return rb;
    }
};

TEST_F(KinematicPartTest, ATriggerOnlyPartSensesTakesItsVelocityFromItsMovesAndFallsOnceDynamic) {
    Floor(0.0f);
    Object("Post", {3, 1, 0}).AddComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    Rigidbody& part = Part({0, 1, 0});
    auto& log = part.gameObject().AddComponent<TriggerLog>();
    Steps(2);
    for (int i = 0; i < 60; ++i) {
        part.MovePosition(part.position() + Vector3{0.05f, 0, 0});
        Steps(1);
    }
    ASSERT_FALSE(log.entered.empty());
    EXPECT_EQ(log.entered.front(), "Post");
    EXPECT_NEAR(part.position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(part.velocity().x, 0.05f / kStep, 1e-3f);

    // Solid and dynamic: gravity from the first step it is back in, then it lands on the floor.
    part.GetComponent<SphereCollider>()->isTrigger = false;
    part.isKinematic = false;
    part.setVelocity(Vector3::zero());
    part.transform().setPosition({-5, 2, 0});
    Steps(10);
    EXPECT_NEAR(part.velocity().y, -9.81f * 10 * kStep, 0.05f);
    Steps(150);
    EXPECT_NEAR(part.position().y, 0.3f, 0.02f);
}

TEST_F(KinematicPartTest, ATriggerTurnedSolidIsHitByRaysAndCarriesABoxFromTheNextStep) {
    Rigidbody& part = Part({0, 1, 0}, 0.5f);
    Steps(1);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 10, LayerMask::Everything()));
    part.GetComponent<SphereCollider>()->isTrigger = false;
    Steps(1);
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 10, LayerMask::Everything()));
    EXPECT_EQ(hit.rigidbody(), &part);
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);
    Rigidbody& box = Box("Box", {0, 2.2f, 0}, {0.4f, 0.4f, 0.4f});
    Steps(60);
    EXPECT_NEAR(box.position().y, 1.7f, 0.05f);
}

TEST_F(KinematicPartTest, ABodyWithoutCollidersHoldsAJointToAMovingBodyAndCarriesIt) {
    GameObject& anchorObject = Object("Anchor", {0, 3, 0});
    Rigidbody& anchor = anchorObject.AddComponent<Rigidbody>();
    anchor.isKinematic = true;
    Rigidbody& hanging = Box("Hanging", {1.2f, 3, 0}, {1, 0.2f, 0.2f}, 3.0f);
    hanging.gameObject().AddComponent<FixedJoint>().connectedBody = &anchor;
    Steps(50);
    EXPECT_NEAR(hanging.position().y, 3.0f, 0.02f);
    for (int i = 0; i < 50; ++i) {
        anchor.MovePosition(anchor.position() + Vector3{0, 0.02f, 0});
        Steps(1);
    }
    Steps(20);
    EXPECT_NEAR(anchor.position().y, 4.0f, 1e-4f);
    EXPECT_NEAR(hanging.position().y, 4.0f, 0.05f);
    EXPECT_NEAR(hanging.position().x, 1.2f, 0.05f);
}

}  // namespace
}  // namespace physics_test
