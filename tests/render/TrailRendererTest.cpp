/*
 * Moves an object along x one frame at a time and checks which points its trail lays, keeps and
 * drops. Each step sets the position before running the frame, so the trail meets the object at
 * its new place. Points count from the oldest at 0 to the live head at the end.
 */
#include "platform/render/TrailRenderer.h"

#include <gtest/gtest.h>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

using namespace platform;

namespace {

class TrailRendererTest : public ::testing::Test {
protected:
    Engine engine;
    GameObject& go = engine.scene().CreateGameObject("Rider");
    TrailRenderer& trail = go.AddComponent<TrailRenderer>();

    // One frame of dt with the object at x.
    void At(float x, float dt = 0.1f) {
        go.transform().setPosition({x, 0, 0});
        engine.Frame(dt);
    }
};

TEST_F(TrailRendererTest, PointsAreLaidAsTheObjectMovesAndTheHeadFollowsIt) {
    trail.minVertexDistance = 1.0f;
    // Long enough that nothing expires here, which leaves the spacing as the only rule at work.
    trail.time = 100.0f;
    At(0);
    EXPECT_EQ(trail.pointCount(), 2) << "an anchor and the live head";
    At(0.4f);
    EXPECT_EQ(trail.pointCount(), 2) << "closer than the spacing: the head moves along";
    EXPECT_EQ(trail.point(1).position.x, 0.4f);
    At(1.2f);
    EXPECT_EQ(trail.pointCount(), 3) << "past the spacing a point stays there";
    // Only 0.3 past the point laid at 1.2, so just the head moves.
    At(1.5f);
    EXPECT_EQ(trail.point(0).position.x, 0.0f);
    EXPECT_EQ(trail.point(1).position.x, 1.2f);
    EXPECT_EQ(trail.point(trail.pointCount() - 1).position.x, 1.5f);
}

TEST_F(TrailRendererTest, PointsExpireAfterItsTimeAndTheRingKeepsItsSize) {
    trail.time = 0.35f;
    trail.minVertexDistance = 0.0f;
    for (int i = 0; i < 10; ++i) At(float(i));
    // Points of the last 0.35 s: the frames at 0.7, 0.8, 0.9 and the head now (1.0).
    EXPECT_LE(trail.pointCount(), 5);
    // x is the loop index, so it tells the frame: 6 was laid at 0.7 s.
    EXPECT_GE(trail.point(0).position.x, 6.0f);
    EXPECT_EQ(trail.WidthAt(trail.pointCount() - 1), trail.startWidth) << "full width at the head";
    EXPECT_LT(trail.ColorAt(0).a, trail.startColor.a) << "fading toward the tail";

    trail.time = 1000.0f;
    // With expiry out of the way, only maxPoints can remove points.
    for (int i = 0; i < 3 * trail.maxPoints; ++i) At(float(i));
    EXPECT_EQ(trail.pointCount(), trail.maxPoints) << "the oldest go first";
    EXPECT_EQ(trail.point(trail.pointCount() - 1).position.x, float(3 * trail.maxPoints - 1));
}

TEST_F(TrailRendererTest, NotEmittingAddsNothingAndTheTrailFadesAway) {
    trail.time = 0.25f;
    At(0);
    At(1);
    trail.emitting = false;
    const int laid = trail.pointCount();
    At(2);
    EXPECT_LE(trail.pointCount(), laid);
    // Five frames make 0.5 s, longer than the 0.25 s any point may live.
    for (int i = 0; i < 5; ++i) At(3);
    EXPECT_EQ(trail.pointCount(), 0);
    trail.emitting = true;
    At(4);
    EXPECT_EQ(trail.point(0).position.x, 4.0f) << "a new trail starts where the object is";
    // No frame follows: switching the object off must clear the trail by itself.
    go.SetActive(false);
    EXPECT_EQ(trail.pointCount(), 0);
}

}  // namespace
