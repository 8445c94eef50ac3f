/*
 * Drops a box onto a floor in a fresh engine for each case and tells from its final height whether
 * the two layers collided. Where a case changes the box's layer, the change comes while the box is
 * still in the air.
 */
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

constexpr int kVehicles = 8, kRiders = 9;

class LayerCollisionTest : public PhysicsFixture {};

// A box falls onto a floor; the pair of layers the scene ignores lets it through, also when the box
// changes layer on the way down.
TEST_F(LayerCollisionTest, IgnoredLayerPairsPassThroughAndALayerChangeCountsFromTheNextStep) {
    struct Case {
        const char* name;
        int floorLayer, boxLayer, laterLayer;  // laterLayer < 0: no change
        bool passes;
    };
    const Case cases[] = {
        {"an ignored pair", kRiders, kVehicles, -1, true},
        {"a pair that is not ignored", 0, kVehicles, -1, false},
        {"onto the ignored layer while falling", kRiders, 0, kVehicles, true},
        {"off the ignored layer while falling", kRiders, kVehicles, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine fresh;
        PhysicsWorld& physics = fresh.GetOrAddSystem<PhysicsWorld>();
        physics.IgnoreLayerCollision(kRiders, kVehicles);
        // Asks with the two layers swapped, because the ignored pair has no order.
        EXPECT_TRUE(physics.GetIgnoreLayerCollision(kVehicles, kRiders));
        GameObject& floor = fresh.scene().CreateGameObject("Floor");
        floor.transform().setPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().size = {20, 1, 20};
        floor.setLayer(c.floorLayer);
        GameObject& box = fresh.scene().CreateGameObject("Box");
        box.transform().setPosition({0, 2, 0});
        box.AddComponent<BoxCollider>();
        box.AddComponent<Rigidbody>();
        box.setLayer(c.boxLayer);
        // These 0.1 s of fall cover about 6 cm of the 1.5 m down to the floor.
        for (int i = 0; i < 5; ++i) fresh.Frame(kStep);
        if (c.laterLayer >= 0) box.setLayer(c.laterLayer);
        // After 2.1 s in all, a box that passed is some 20 m down, while a stopped one rests with
        // its centre 0.5 above the floor's top at 0.
        for (int i = 0; i < 100; ++i) fresh.Frame(kStep);
        if (c.passes)
            EXPECT_LT(box.transform().position().y, -2.0f);
        else
            EXPECT_NEAR(box.transform().position().y, 0.5f, 0.05f);
    }
}

}  // namespace
}  // namespace physics_test
