// The rider's body shifting with the wheelie and lean inputs: the resting point of the forward ramp,
// a held back wheelie reaching maxLeanBack within the smooth time, the sideways lean, and the first ten
// frames that only count.

#include <string>

#include "kit/rider/PlayerLeaning.h"
#include "tests/kit/TollanScenario.h"

using namespace tollan_test;

namespace {

class LeaningTest : public TollanScenario {
protected:
    void SetUp() override {
        TollanScenario::SetUp();
        Floating();
        GameObject& body = KitChild(engine.scene(), rig.root->transform(), "Body", {0, 1.1f, 0});
        lean = &body.AddComponent<Tollan::PlayerLeaning>();
    }
    Vector3 offset() const { return lean->transform().localPosition(); }

    Tollan::PlayerLeaning* lean = nullptr;
};

TEST_F(LeaningTest, AtRestTheForwardTimerSitsWhereTheOffsetIsZero) {
    Frames(Tollan::PlayerLeaning::kSettleFrames);
    EXPECT_EQ(offset(), (Vector3{0, 1.1f, 0})) << "the first ten frames only count";
    Seconds(1);
    // maxLeanBack + (maxLeanForward - maxLeanBack) * t / 0.5 is 0 at t = 0.1875 s.
    EXPECT_NEAR(lean->forwardTimer(), 0.1875f, frameTime);
    EXPECT_NEAR(lean->rightTimer(), 0.25f, frameTime);
    EXPECT_NEAR(lean->forwardOffset(), 0, 1.6f * frameTime);
    EXPECT_NEAR(offset().z, lean->forwardOffset(), 1e-6f);
    EXPECT_NEAR(offset().y, 1.1f, 1e-6f) << "the height stays";
}

struct HoldCase {
    const char* name;
    const char* key;
    float forward, right;  // where the body ends up
};

class LeanHoldTest : public LeaningTest, public ::testing::WithParamInterface<HoldCase> {};

// From full forward lean (the timer at its top), a held input reaches its end within the smooth time.
TEST_P(LeanHoldTest, AHeldInputReachesItsEndWithinTheSmoothTime) {
    const HoldCase& c = GetParam();
    Controls(std::string("0 key_down LeftControl\n30 key_up LeftControl\n30 key_down ") + c.key + "\n");
    Frames(30);
    EXPECT_NEAR(lean->forwardOffset(), lean->maxLeanForward, 1e-5f) << "the nose-down button leans forward";
    Frames(FramesIn(lean->forwardLeanSmoothTime) + 1);
    // The held one at its end, the other hunting about 0.
    EXPECT_NEAR(lean->forwardOffset(), c.forward, c.forward == 0 ? 0.03f : 1e-5f);
    EXPECT_NEAR(lean->rightOffset(), c.right, c.right == 0 ? 0.03f : 1e-5f);
    EXPECT_EQ(offset().x, lean->rightOffset());
    EXPECT_EQ(offset().z, lean->forwardOffset());
}

INSTANTIATE_TEST_SUITE_P(Table, LeanHoldTest,
                         ::testing::Values(HoldCase{"BackWheelie", "LeftShift", -0.3f, 0},
                                           HoldCase{"LeanRight", "E", 0, 0.45f}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
