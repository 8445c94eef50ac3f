// The lane graph: points along lanes, what follows what, how close the turns of a junction come, and
// the lanes it refuses.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/traffic/LaneGraph.h"

namespace {

using platform::JunctionRule;
using platform::LaneGraph;
using platform::Vector3;

// The bend runs 10 m along +Z, then 10 m along +X. At s = 15 the first leg is used up and 5 m of
// the second remain, giving (5, 0, 10) heading +X.
TEST(LaneGraphTest, PointsAlongAPolylineAndItsDirection) {
    LaneGraph g;
    const std::array<Vector3, 3> bend = {Vector3{0, 0, 0}, Vector3{0, 0, 10}, Vector3{10, 0, 10}};
    const int lane = g.AddLane(bend);
    g.Finish();
    ASSERT_EQ(lane, 0);
    EXPECT_FLOAT_EQ(g.lane(lane).length, 20.0f);
    struct Case {
        float s;
        Vector3 point, direction;
    };
    // The last two cases lie outside the lane: -3 and 99 are held to its ends and take the
    // direction of the leg there.
    for (const Case& c : {Case{0, {0, 0, 0}, {0, 0, 1}}, Case{5, {0, 0, 5}, {0, 0, 1}}, Case{15, {5, 0, 10}, {1, 0, 0}},
                          Case{-3, {0, 0, 0}, {0, 0, 1}}, Case{99, {10, 0, 10}, {1, 0, 0}}}) {
        Vector3 d;
        const Vector3 p = g.PointAt(lane, c.s, &d);
        EXPECT_NEAR(Vector3::Distance(p, c.point), 0.0f, 1e-4f) << "s " << c.s;
        EXPECT_NEAR(Vector3::Distance(d, c.direction), 0.0f, 1e-4f) << "s " << c.s;
    }
    // The nearest point is (0, 0, 4) on the first leg, 3 m away; the second leg is 6 m off.
    EXPECT_NEAR(g.DistanceTo(lane, {3, 0, 4}), 3.0f, 1e-4f);
}

// A refused lane returns -1 and uses up no index, so the count at the end is 1 although AddLane
// was called four times before Finish.
TEST(LaneGraphTest, RefusesLanesThatCannotBeDriven) {
    LaneGraph g;
    const std::array<Vector3, 1> one = {Vector3{0, 0, 0}};
    // Two equal points make a lane with no length and so no direction.
    const std::array<Vector3, 2> none = {Vector3{1, 0, 1}, Vector3{1, 0, 1}};
    const std::array<Vector3, 2> fine = {Vector3{0, 0, 0}, Vector3{0, 0, 5}};
    EXPECT_EQ(g.AddLane(one), -1);
    EXPECT_EQ(g.AddLane(none), -1);
    EXPECT_EQ(g.AddLane(fine, 3), -1) << "a junction that does not exist";
    const int a = g.AddLane(fine);
    // An unknown target, a lane leading to itself and an unknown source are each dropped, which
    // leaves next(a) empty.
    g.Connect(a, 7);
    g.Connect(a, a);
    g.Connect(-1, a);
    g.Finish();
    EXPECT_EQ(g.laneCount(), 1);
    EXPECT_TRUE(g.next(a).empty());
    EXPECT_EQ(g.AddLane(fine), -1) << "a finished graph takes no more";
}

TEST(LaneGraphTest, JunctionTurnsKnowHowCloseTheyCome) {
    // A crossing: two straights through a junction at right angles, and one beside the first.
    LaneGraph g;
    const int j = g.AddJunction({0, 0, 0}, JunctionRule::Signal);
    // The straights at x = 1.75 and 5.25 stay 3.5 m apart all along. The eastward one at z = -1.75
    // cuts both within their 20 m, so its distance to each is 0.
    const std::array<Vector3, 2> northward = {Vector3{1.75f, 0, -10}, Vector3{1.75f, 0, 10}};
    const std::array<Vector3, 2> beside = {Vector3{5.25f, 0, -10}, Vector3{5.25f, 0, 10}};
    const std::array<Vector3, 2> eastward = {Vector3{-10, 0, -1.75f}, Vector3{10, 0, -1.75f}};
    const int a = g.AddLane(northward, j), b = g.AddLane(beside, j), c = g.AddLane(eastward, j);
    // Ends exactly where the northward turn begins. Added without a junction, it is not one of the
    // three turns.
    const std::array<Vector3, 2> approach = {Vector3{1.75f, 0, -30}, Vector3{1.75f, 0, -10}};
    const int in = g.AddLane(approach);
    g.Connect(in, a);
    g.SetApproach(in, j, 0, false);
    g.Finish();
    ASSERT_EQ(g.turns(j).size(), 3u);
    // TurnDistance takes places within the junction's turns, not lane numbers, hence the step
    // through turnIndex.
    const auto d = [&](int x, int y) { return g.TurnDistance(j, g.lane(x).turnIndex, g.lane(y).turnIndex); };
    EXPECT_NEAR(d(a, b), 3.5f, 1e-4f);
    EXPECT_NEAR(d(a, c), 0.0f, 1e-4f) << "crossing turns meet";
    EXPECT_NEAR(d(b, c), 0.0f, 1e-4f);
    EXPECT_EQ(g.lane(in).endJunction, j);
    ASSERT_EQ(g.next(in).size(), 1u);
    EXPECT_EQ(g.next(in)[0], a);
}

}  // namespace
