// The rig pass works on a copy of the transforms it touches, taken when the constraints or the
// hierarchy change: whatever changed between two passes must show in the next one as if the pass
// worked on the transforms themselves.

#include <functional>

#include "platform/reflect/TypeRegistry.h"
#include "platform/rig/MultiParentConstraint.h"
#include "platform/rig/MultiRotationConstraint.h"
#include "platform/rig/RigComponents.h"
#include "tests/rig/RigFixture.h"

namespace rig_test {
namespace {

// An arm turned by a constraint to its source's rotation; a hand made to follow a marker held by a
// holder at (1, 0, 0). Both constraints are solved before a case changes something; each case builds
// its own set, apart from the last case's.
class RebindTest : public RigFixture {
public:
    // Reflection known before the engine is made: references to destroyed objects are then cleared,
    // as in the game.
    static void SetUpTestSuite() { RigComponents::Register(TypeRegistry::Global()); }

    void Build() {
        arm = &Object("Arm", {0, 0, 0});
        turn = &Object("Turn", {5, 5, 5});
        holder = &Object("Holder", {1, 0, 0});
        marker = &Object("Marker", {1, 0, 0}, holder);
        other = &Object("Other", {0, 0, 3});
        hand = &Object("Hand", {0, 2, 0});
        elsewhere = &Object("Elsewhere", {-4, 0, 0}, nullptr, Quaternion::Euler(0, 30, 0));
        Constraint<MultiRotationConstraint>("ArmRig", [&](MultiRotationConstraint& c) {
            c.constrainedObject = arm;
            c.sourceObjects = {{turn, 1}};
        });
        follow = &Constraint<MultiParentConstraint>("HandRig", [&](MultiParentConstraint& c) {
            c.constrainedObject = hand;
            c.sourceObjects = {{marker, 1}};
        });
        Solve();
        Solve();
    }

    Transform* arm = nullptr;
    Transform* turn = nullptr;
    Transform* holder = nullptr;
    Transform* marker = nullptr;
    Transform* other = nullptr;
    Transform* hand = nullptr;
    Transform* elsewhere = nullptr;
    MultiParentConstraint* follow = nullptr;
};

struct RebindCase {
    const char* what;
    std::function<void(RebindTest&)> change;
    // Where the hand must end: on the transform it follows, read after the pass.
    std::function<Transform&(RebindTest&)> followed;
};

TEST_F(RebindTest, APassSeesWhatChangedSinceTheLast) {
    const RebindCase cases[] = {
        {"the marker's holder hung on the arm, which then turns further: the marker turns with it",
         [](RebindTest& t) {
             t.holder->SetParent(t.arm, false);
             t.turn->setRotation(Quaternion::Euler(0, 90, 0));
         },
         [](RebindTest& t) -> Transform& { return *t.marker; }},
        {"another transform to follow", [](RebindTest& t) { t.follow->sourceObjects[0].transform = t.other; },
         [](RebindTest& t) -> Transform& { return *t.other; }},
        {"a second source, the first weighted out",
         [](RebindTest& t) {
             t.follow->sourceObjects = {{t.marker, 0}, {t.other, 1}};
         },
         [](RebindTest& t) -> Transform& { return *t.other; }},
        {"the hand moved under a turned parent: its local values are solved in the new frame",
         [](RebindTest& t) { t.hand->SetParent(t.elsewhere, false); },
         [](RebindTest& t) -> Transform& { return *t.marker; }},
    };
    for (const RebindCase& c : cases) {
        SCOPED_TRACE(c.what);
        Build();
        c.change(*this);
        Solve();
        Transform& followed = c.followed(*this);
        EXPECT_TRUE(VectorNear(hand->position(), followed.position(), 1e-5f));
        EXPECT_TRUE(SameRotation(hand->rotation(), followed.rotation(), 1e-5f));
    }
}

TEST_F(RebindTest, ADestroyedSourceLeavesTheBoneAtRest) {
    Build();
    engine.scene().Destroy(marker->gameObject());
    engine.Frame(1.0f / 60.0f);
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(follow->sourceObjects[0].transform, nullptr);
    EXPECT_TRUE(VectorNear(hand->position(), {0, 2, 0}));
    // The arm's rig goes on as before.
    turn->setRotation(Quaternion::Euler(0, 45, 0));
    engine.Frame(1.0f / 60.0f);
    EXPECT_TRUE(SameRotation(arm->rotation(), Quaternion::Euler(0, 45, 0), 1e-5f));
}

// The pose takes every ancestor of what it binds, far more transforms here than constraints reference.
TEST_F(RigFixture, ABoneDeepInAHierarchyFollowsItsSource) {
    Transform* parent = nullptr;
    for (int i = 0; i < 40; ++i)
        parent = &Object("Link", {0, float(i), 0}, parent, Quaternion::Euler(0, float(i * 9), 0));
    Transform& bone = Object("Bone", {0, 40, 0}, parent);
    Transform& source = Object("Source", {3, 1, -2}, nullptr, Quaternion::Euler(10, 20, 30));
    Constraint<MultiParentConstraint>("Rig", [&](MultiParentConstraint& c) {
        c.constrainedObject = &bone;
        c.sourceObjects = {{&source, 1}};
    });
    Solve();
    EXPECT_TRUE(VectorNear(bone.position(), source.position(), 1e-4f));
    EXPECT_TRUE(SameRotation(bone.rotation(), source.rotation(), 1e-4f));
}

}  // namespace
}  // namespace rig_test
