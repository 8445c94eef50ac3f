/*
 * Builds jointed bodies in code, steps them and checks that the joints hold. The ragdoll test
 * makes a tree of capsule bones, parent before child, shoves it, and measures after each step how
 * far the joint angles stray past their limits, then looks at the pose it comes to rest in. The
 * fixed joint test checks a box held to a kinematic body, one held to the world, and the fall once
 * the joint is destroyed.
 */
#include "PhysicsFixture.h"

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/FixedJoint.h"

namespace physics_test {
namespace {

// Angles in degrees. Twist has a separate lower and upper bound, while each swing is one bound for
// both directions.
struct Limits {
    float lowTwist, highTwist, swing1, swing2;
};

// Keeps the limits next to the joint so that the test can measure against what it asked for. The
// root bone has no parent and its joint stays null.
struct Bone {
    CharacterJoint* joint = nullptr;
    Rigidbody* body = nullptr;
    Limits limits{};
};

class JointTest : public PhysicsFixture {
protected:
    // A capsule bone whose object sits at the joint with its parent and which runs along dir.
    Bone& AddBone(const char* name, Bone* parent, Vector3 localPos, Vector3 dir, float length, float radius, float mass,
                  Limits limits) {
        GameObject& go = Object(name, {}, parent ? &parent->body->transform() : nullptr);
        // Object() has just set a world position of zero, so the local offset from the parent must
        // be written after it.
        go.transform().setLocalPosition(localPos);
        auto& capsule = go.AddComponent<CapsuleCollider>();
        capsule.radius = radius;
        capsule.height = length;
        // Half a length along dir puts one end of the capsule at the object's origin, where the
        // joint is: a thigh of 0.42 pointing down has its centre at y -0.21.
        capsule.center = dir * (length * 0.5f);
        // 0, 1 and 2 stand for X, Y and Z. The choice expects dir to lie along one of the axes.
        capsule.direction = std::fabs(dir.x) > 0.5f ? 0 : (std::fabs(dir.y) > 0.5f ? 1 : 2);
        Bone& b = bones.emplace_back();
        b.body = &go.AddComponent<Rigidbody>();
        b.body->mass = mass;
        b.limits = limits;
        if (parent) {
            b.joint = &go.AddComponent<CharacterJoint>();
            b.joint->connectedBody = parent->body;
            b.joint->axis = dir;
            // The swing axis must not be parallel to the twist axis, so upright bones take X and
            // the others take Y.
            b.joint->swingAxis = std::fabs(dir.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
            b.joint->lowTwistLimit.limit = limits.lowTwist;
            b.joint->highTwistLimit.limit = limits.highTwist;
            b.joint->swing1Limit.limit = limits.swing1;
            b.joint->swing2Limit.limit = limits.swing2;
        }
        return b;
    }

    // Fifteen bones: pelvis, chest, head, and three for each limb.
    void Ragdoll(Vector3 at) {
        // AddBone returns references into this vector, and they are used as parents for later
        // bones. Without the reserved room a growing vector would move the bones and leave them
        // dangling, so raise the number along with the bone count.
        bones.reserve(15);
        const Limits spine{-20, 20, 30, 30}, neck{-40, 40, 40, 30}, shoulder{-60, 60, 70, 50}, elbow{-10, 120, 10, 10},
            wrist{-30, 30, 40, 40}, hip{-30, 30, 60, 40}, knee{-120, 0, 5, 5}, ankle{-20, 20, 30, 20};
        Bone& pelvis = AddBone("Pelvis", nullptr, at, {0, 1, 0}, 0.3f, 0.15f, 12, {});
        Bone& chest = AddBone("Chest", &pelvis, {0, 0.3f, 0}, {0, 1, 0}, 0.4f, 0.16f, 15, spine);
        AddBone("Head", &chest, {0, 0.45f, 0}, {0, 1, 0}, 0.25f, 0.11f, 5, neck);
        // Mirrors the limbs across X. Arms also point along side, while legs differ in their
        // offset alone.
        for (float side : {-1.0f, 1.0f}) {
            Bone& upper = AddBone(side < 0 ? "LeftArm" : "RightArm", &chest, {side * 0.22f, 0.35f, 0}, {side, 0, 0},
                                  0.3f, 0.05f, 2.5f, shoulder);
            Bone& fore = AddBone(side < 0 ? "LeftForeArm" : "RightForeArm", &upper, {side * 0.32f, 0, 0}, {side, 0, 0},
                                 0.28f, 0.045f, 1.5f, elbow);
            AddBone(side < 0 ? "LeftHand" : "RightHand", &fore, {side * 0.3f, 0, 0}, {side, 0, 0}, 0.12f, 0.04f, 0.5f,
                    wrist);
            Bone& thigh = AddBone(side < 0 ? "LeftThigh" : "RightThigh", &pelvis, {side * 0.1f, -0.05f, 0}, {0, -1, 0},
                                  0.42f, 0.07f, 8, hip);
            Bone& shin =
                AddBone(side < 0 ? "LeftShin" : "RightShin", &thigh, {0, -0.45f, 0}, {0, -1, 0}, 0.4f, 0.055f, 4, knee);
            AddBone(side < 0 ? "LeftFoot" : "RightFoot", &shin, {0, -0.43f, 0}, {0, 0, 1}, 0.2f, 0.045f, 1, ankle);
        }
    }

    std::vector<Bone> bones;
};

TEST_F(JointTest, RagdollFallsAndSettlesWithinItsLimits) {
    Floor();
    Ragdoll({0, 1.5f, 0});
    ASSERT_EQ(bones.size(), 15u);
    bones[0].body->AddForce({0, 0, 3}, ForceMode::VelocityChange);  // a shove so it folds, not just stands
    bones[1].body->AddTorque({2, 0, 1}, ForceMode::VelocityChange);
    float worstExcess = 0.0f, restExcess = 0.0f;
    for (int i = 0; i < 300; ++i) {
        Steps(1);
        for (const Bone& b : bones) {
            ASSERT_TRUE(b.body->position().isFinite());
            ASSERT_TRUE(b.body->rotation().isFinite());
            if (!b.joint) continue;
            ASSERT_TRUE(b.joint->isActive());
            const Vector3 a = b.joint->currentAngles();
            const Limits& l = b.limits;
            // The largest overshoot of the four bounds, negative while the joint is within them. A
            // knee twisted to -125 against a low limit of -120 gives 5.
            const float excess =
                std::max({l.lowTwist - a.x, a.x - l.highTwist, std::fabs(a.y) - l.swing1, std::fabs(a.z) - l.swing2});
            worstExcess = std::max(worstExcess, excess);
            // The last 50 of 300 steps are the final second of six, when the body should be lying
            // still.
            if (i >= 250) restExcess = std::max(restExcess, excess);
        }
    }
    EXPECT_LT(worstExcess, 15.0f);  // degrees beyond a limit in the blow of the landing
    EXPECT_LT(restExcess, 1.0f);    // and none once it lies
    const Vector3 pelvis = bones[0].body->position();
    for (const Bone& b : bones) {
        EXPECT_LT(b.body->velocity().magnitude(), 0.2f) << b.body->gameObject().name();
        EXPECT_LT(Vector3::Distance(b.body->position(), pelvis), 1.6f) << b.body->gameObject().name();
        EXPECT_GT(b.body->position().y, -0.05f) << b.body->gameObject().name();
        EXPECT_LT(b.body->position().y, 0.6f) << b.body->gameObject().name();
    }
    // Every joint holds its bone at the parent: the joint point of the child stays on the parent.
    for (const Bone& b : bones) {
        if (!b.joint) continue;
        const Transform& child = b.body->transform();
        const Vector3 expected = child.parent()->TransformPoint(child.localPosition());
        EXPECT_LT(Vector3::Distance(child.position(), expected), 1e-3f);
    }
}

TEST_F(JointTest, FixedJointHoldsTheRelativePose) {
    Rigidbody& anchor = Box("Anchor", {0, 3, 0});
    // A kinematic anchor does not fall, so the joint has to carry the box's whole weight.
    anchor.isKinematic = true;
    Rigidbody& hanging = Box("Hanging", {1.2f, 3, 0}, {1, 0.2f, 0.2f}, 3.0f);
    hanging.transform().setRotation(Quaternion::Euler(0, 0, 20));
    hanging.gameObject().AddComponent<FixedJoint>().connectedBody = &anchor;
    Steps(100);
    EXPECT_NEAR(hanging.position().x, 1.2f, 0.02f);
    EXPECT_NEAR(hanging.position().y, 3.0f, 0.02f);
    EXPECT_NEAR(Quaternion::Angle(hanging.rotation(), Quaternion::Euler(0, 0, 20)), 0.0f, 1.0f);
    // Without a connected body it holds on to the world where it was.
    Rigidbody& alone = Box("Alone", {5, 2, 0});
    alone.gameObject().AddComponent<FixedJoint>();
    Steps(50);
    EXPECT_NEAR(alone.position().y, 2.0f, 0.01f);
    // Removing the joint lets it fall.
    scene().Destroy(*alone.GetComponent<FixedJoint>());
    // Half a second of free fall under Earth's gravity is about 1.2 m, enough to drop from 2 to
    // below 1.
    Steps(25);
    EXPECT_LT(alone.position().y, 1.0f);
}

}  // namespace
}  // namespace physics_test
