/*
 * Checks ray casts, overlaps and collider bounds against a small fixed scene. The fixture stacks a
 * trigger, a plate and a mesh floor under the origin's vertical line, on two layers, so that the
 * mask alone decides what a downward ray meets first. Some tests then move, relayer or switch off
 * colliders: a moved transform is given a step before the next query, while layer changes and
 * deactivation are queried at once.
 */
#include "PhysicsFixture.h"

#include <array>

namespace physics_test {
namespace {

// Three plates stacked below a ray that points down: a trigger at y 3 (layer 0), a plate at y 2 on
// layer 4, the floor mesh at y 0 on layer 0.
class QueryTest : public PhysicsFixture {
protected:
    QueryTest() {
        GameObject& trigger = Object("Trigger", {0, 3, 0});
        auto& t = trigger.AddComponent<BoxCollider>();
        // 0.2 thick, so the trigger fills y 2.9 to 3.1 and the plate 1.9 to 2.1. The numbers in
        // the tests follow from these.
        t.size = {4, 0.2f, 4};
        t.isTrigger = true;
        GameObject& plate = Object("Plate", {0, 2, 0});
        plate.setLayer(4);
        plate.AddComponent<BoxCollider>().size = {4, 0.2f, 4};
        mesh = &MeshFloor();
    }
    MeshCollider* mesh = nullptr;
};

// One ray and its outcome. distance and object are not looked at when hits is false.
struct RayCase {
    const char* name;
    LayerMask mask;
    float maxDistance;
    bool hits;
    float distance;
    const char* object;
};

TEST_F(QueryTest, RaycastFindsTheClosestHitOnTheMaskSkippingTriggers) {
    // The ray starts at y 10 and the plate's top is at 2.1, hence 7.9; with the plate masked out
    // it goes on to the floor at 0, hence 10.
    const RayCase cases[] = {
        {"everything: the plate, not the trigger above it", LayerMask::Everything(), 100, true, 10 - 2.1f, "Plate"},
        {"plate layer masked out: the floor", LayerMask(~(1u << 4)), 100, true, 10, "MeshFloor"},
        {"only the plate's layer", LayerMask::Layer(4), 100, true, 10 - 2.1f, "Plate"},
        {"nothing", LayerMask::Nothing(), 100, false, 0, nullptr},
        {"too short to reach", LayerMask::Everything(), 5, false, 0, nullptr},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        // Slightly off centre, because the floor grid has lines at x 0 and z 0 where triangles
        // meet.
        const bool found = Physics::Raycast({0.3f, 10, 0.2f}, {0, -1, 0}, hit, c.maxDistance, c.mask);
        ASSERT_EQ(found, c.hits);
        if (!found) continue;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.point.y, 10 - c.distance, 1e-3f);
        EXPECT_NEAR(hit.point.x, 0.3f, 1e-4f);
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
        ASSERT_NE(hit.collider, nullptr);
        EXPECT_EQ(hit.collider->gameObject().name(), c.object);
    }
}

// Rays whose mask leaves out every body take a shorter path through the static colliders alone: it
// must find what the full path finds as statics move and go, and as bodies change layer.
TEST_F(QueryTest, RaysPastEveryBodySeeStaticsMoveAndGoAndBodiesChangeLayer) {
    GameObject& ball = Object("Ball", {0, 5, 0});
    ball.setLayer(6);
    ball.AddComponent<SphereCollider>().radius = 0.5f;
    // Kinematic, so the ball stays at y 5 through the steps below.
    ball.AddComponent<Rigidbody>().isKinematic = true;
    // Leaves out the ball's layer 6 and the plate's layer 4, so at first the floor alone is in
    // reach.
    const LayerMask notBalls(~((1u << 6) | (1u << 4)));
    // Names the closest object under the fixed ray, or gives "-" for a miss.
    auto down = [](LayerMask mask) -> std::string {
        RaycastHit hit;
        return Physics::Raycast({0.3f, 10, 0.2f}, {0, -1, 0}, hit, 100, mask) ? hit.collider->gameObject().name()
                                                                              : std::string("-");
    };
    EXPECT_EQ(down(LayerMask::Everything()), "Ball");
    EXPECT_EQ(down(notBalls), "MeshFloor");
    GameObject& plate = *scene().Find("Plate");
    // No step follows, so the new layer has to count for the very next ray.
    plate.setLayer(0);
    EXPECT_EQ(down(notBalls), "Plate") << "a static collider's layer is read at the hit";
    plate.transform().setPosition({20, 2, 0});
    Steps(1);
    EXPECT_EQ(down(notBalls), "MeshFloor") << "a moved static is found where it went";
    plate.transform().setPosition({0, 1, 0});
    Steps(1);
    EXPECT_EQ(down(notBalls), "Plate");
    plate.SetActive(false);
    EXPECT_EQ(down(notBalls), "MeshFloor") << "a deactivated static is gone";
    ball.setLayer(0);
    EXPECT_EQ(down(notBalls), "Ball") << "a body that moved onto the mask's layers is hit again";
}

TEST_F(QueryTest, RaycastReportsTheMeshTriangleAndFacesTheOrigin) {
    RaycastHit hit;
    // At x 7, z 7 the ray passes beside the plate, which ends at 2, and meets the floor from
    // underneath.
    ASSERT_TRUE(Physics::Raycast({7, -5, 7}, {0, 1, 0}, hit, 100, LayerMask::Layer(0)));
    EXPECT_EQ(hit.collider, mesh);
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, -1.0f, 1e-4f);  // seen from below
    EXPECT_GE(hit.triangleIndex, 0);
    EXPECT_LT(hit.triangleIndex, mesh->triangleCount());
}

TEST_F(QueryTest, DegenerateRaysFindNothing) {
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, 0, 0}, hit));
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, -1.0f));
    // Infinity times zero is NaN, so this is a length that is not a number. Infinity itself is a
    // valid length, as the last line shows.
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, Mathf::Infinity * 0.0f));
    EXPECT_FALSE(Physics::Raycast({Mathf::Infinity, 10, 0}, {0, -1, 0}, hit));
    EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, Mathf::Infinity));
}

TEST_F(QueryTest, OverlapsFindTouchingCollidersOnceAndSkipTriggers) {
    std::array<Collider*, 8> found{};
    // The sphere spans y 2.05 to 2.95, so it overlaps the plate's top at 2.1 and also the
    // trigger's underside at 2.9; a count of 1 means the trigger was skipped.
    EXPECT_EQ(Physics::OverlapSphere({0, 2.5f, 0}, 0.45f, found), 1);  // reaches the plate, not the trigger
    EXPECT_EQ(found[0]->gameObject().name(), "Plate");
    EXPECT_EQ(Physics::OverlapSphere({0, 1.0f, 0}, 0.5f, found), 0);
    // The second argument is half the box's size: 1 ± 1.2 spans -0.2 to 2.2 and so touches both
    // floor and plate.
    EXPECT_EQ(Physics::OverlapBox({0, 1, 0}, {0.5f, 1.2f, 0.5f}, Quaternion::identity(), found), 2);  // plate, floor
    EXPECT_EQ(Physics::OverlapBox({0, 1, 0}, {0.5f, 1.2f, 0.5f}, Quaternion::identity(), found, LayerMask::Layer(4)),
              1);
    // A rotated box reaches further up.
    EXPECT_EQ(Physics::OverlapBox({0, 1.1f, 0}, {0.1f, 0.95f, 0.1f}, Quaternion::Euler(0, 0, 0), found), 1);
    // Lying along Z the box reaches only from 1.0 to 1.2. Turned 90 degrees about X its long side
    // stands up, spans 0.15 to 2.05 and meets the plate at 1.9.
    EXPECT_EQ(Physics::OverlapBox({0, 1.1f, 0}, {0.1f, 0.1f, 0.95f}, Quaternion::Euler(0, 0, 0), found), 0);
    EXPECT_EQ(Physics::OverlapBox({0, 1.1f, 0}, {0.1f, 0.1f, 0.95f}, Quaternion::Euler(90, 0, 0), found), 1);
}

TEST_F(QueryTest, BoundsFollowTheColliderInTheWorld) {
    GameObject& go = Object("Tilted", {5, 1, 0});
    go.transform().setRotation(Quaternion::Euler(0, 0, 90));
    auto& box = go.AddComponent<BoxCollider>();
    box.size = {2, 1, 1};
    // Read before any step has run: the turn by 90 degrees swaps the box's 2 and 1 between X and
    // Y. The last check expects the same after a step.
    const Bounds b = box.bounds();
    EXPECT_NEAR(b.center.x, 5.0f, 1e-4f);
    EXPECT_NEAR(b.size().x, 1.0f, 1e-3f);
    EXPECT_NEAR(b.size().y, 2.0f, 1e-3f);
    Steps(1);
    EXPECT_NEAR(box.bounds().size().y, 2.0f, 1e-3f);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST_F(QueryTest, MeshColliderFollowsItsObject) {
    GameObject& go = Object("Ramp", {20, 1, 20});
    go.setLayer(6);
    auto& collider = go.AddComponent<MeshCollider>();
    // A 4 by 4 square with one corner at the object's origin, so in the world it covers 20 to 24
    // on X and Z. The ray at 22, 22 comes down on the diagonal its triangles share.
    collider.SetMesh(std::vector<Vector3>{{0, 0, 0}, {4, 0, 0}, {0, 0, 4}, {4, 0, 4}},
                     std::vector<int>{0, 2, 1, 1, 2, 3});
    EXPECT_EQ(collider.triangleCount(), 2);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({22, 5, 22}, {0, -1, 0}, hit, 10, LayerMask::Layer(6)));
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);
    // Moved by hand: the shape is there by the next step.
    go.transform().setPosition({20, 3, 20});
    Steps(1);
    ASSERT_TRUE(Physics::Raycast({22, 5, 22}, {0, -1, 0}, hit, 10, LayerMask::Layer(6)));
    EXPECT_NEAR(hit.point.y, 3.0f, 1e-4f);
    // The floor still lies below, but the ray's mask holds layer 6 alone, so with the mesh gone
    // there is nothing to hit.
    collider.ClearMesh();
    Steps(1);
    EXPECT_FALSE(Physics::Raycast({22, 5, 22}, {0, -1, 0}, hit, 10, LayerMask::Layer(6)));
}

}  // namespace
}  // namespace physics_test
