// The kit's nitrous tanks: burning while the key is held or a whole tank per press, the refill level
// following the tank, banking refilled tanks, an empty reserve, a crashed bike and nitrous switched off.

#include <vector>

#include "tests/kit/TollanScenario.h"

using namespace tollan_test;

namespace {

class NitrousTest : public TollanScenario {
protected:
    // One physics step a frame, so frames count steps.
    void SetUp() override {
        TollanScenario::SetUp();
        frameTime = kStep;
        Floating();
    }
    Tollan::NitrousManager& nitrous() { return *rig.nitrous; }
    AudioSource& hiss() { return *nitrous().nitrousSFX; }
    bool burning() { return rig.vfx->activeSelf(); }
};

TEST_F(NitrousTest, HoldingTheKeyBurns150StepsPerTankAndTheRefillLevelFollows) {
    Controls("0 key_down LeftAlt\n");
    Frame();  // the key is read in the frame, the tank burns from the next step on
    std::vector<int> tankChanges;
    int burned = 0, tanks = nitrous().numberOfTanks;
    float left = nitrous().timeToEmptyTank;
    for (int step = 1; step <= 500; ++step) {
        Frame();
        if (nitrous().timeToEmptyTank != left || nitrous().numberOfTanks != tanks) ++burned;
        left = nitrous().timeToEmptyTank;
        if (nitrous().numberOfTanks != tanks) tankChanges.push_back(step);
        tanks = nitrous().numberOfTanks;
        if (step == 75) {
            // Half a tank: 1.5 of 3 boost seconds left, and 5/3 as much gone from the refill level.
            EXPECT_NEAR(nitrous().timeToEmptyTank, 1.5f, 1e-3f);
            EXPECT_NEAR(nitrous().timeToRefil, 2.5f, 1e-3f);
            EXPECT_TRUE(nitrous().isBoosting);
            EXPECT_FLOAT_EQ(bike().firstGearTorque, 500 + nitrous().nitrousPower) << "the boost adds to the torque";
        }
    }
    EXPECT_EQ(burned, 450);
    EXPECT_EQ(tankChanges, (std::vector<int>{150, 300, 450}));
    EXPECT_EQ(nitrous().numberOfTanks, 0);
    // Held on with nothing left: no effect and no sound, and the boost flag keeps its value.
    EXPECT_FALSE(burning());
    EXPECT_FALSE(hiss().isPlaying());
    EXPECT_EQ(hiss().playCount(), 1) << "the sound started once for the whole burn";
    EXPECT_TRUE(nitrous().isBoosting);
}

TEST_F(NitrousTest, ReleasedTheTankRefillsAndACompleteRefillBanksIt) {
    // The key goes up at the start of frame 60; that frame's step still burns, as the key is read after it.
    Controls("0 key_down LeftAlt\n60 key_up LeftAlt\n");
    Frames(61);  // 60 steps burned
    EXPECT_NEAR(nitrous().timeToEmptyTank, 1.8f, 1e-3f);
    EXPECT_NEAR(nitrous().timeToRefil, 3.0f, 1e-3f);
    Frame();
    EXPECT_FALSE(nitrous().isBoosting);
    EXPECT_FALSE(burning());
    // 0.02 refill seconds a step; the tank holds 3/5 of the refill level in boost seconds.
    Frames(49);
    EXPECT_NEAR(nitrous().timeToRefil, 4.0f, 1e-3f);
    EXPECT_NEAR(nitrous().timeToEmptyTank, 2.4f, 1e-3f);
    Frames(60);
    EXPECT_FLOAT_EQ(nitrous().timeToRefil, 5.0f);
    EXPECT_FLOAT_EQ(nitrous().timeToEmptyTank, 3.0f);
    EXPECT_EQ(nitrous().numberOfTanks, 3) << "all tanks there: nothing to bank";
}

TEST_F(NitrousTest, ARefilledTankBelowTheStartingCountIsBankedAndTheNextStartsEmpty) {
    Controls("0 key_down LeftAlt\n150 key_up LeftAlt\n");
    Frames(151);  // one tank used up; the next one starts full
    ASSERT_EQ(nitrous().numberOfTanks, 2);
    ASSERT_FLOAT_EQ(nitrous().timeToEmptyTank, 3.0f);
    Frame();
    EXPECT_EQ(nitrous().numberOfTanks, 3);
    EXPECT_LT(nitrous().timeToEmptyTank, 0.05f);
    Frames(250);
    EXPECT_EQ(nitrous().numberOfTanks, 3) << "never more than at the start";
    EXPECT_FLOAT_EQ(nitrous().timeToEmptyTank, 3.0f);
}

TEST_F(NitrousTest, InOneTankModeAPressBurnsAWholeTank) {
    nitrous().saveNitrous = false;
    Controls("0 key_down LeftAlt\n1 key_up LeftAlt\n");
    int burned = 0, last = -1;
    for (int step = 0; step < 300; ++step) {
        Frame();
        if (burning()) {
            ++burned;
            last = step;
        }
    }
    EXPECT_EQ(burned, 150);
    EXPECT_EQ(last, 150);
    // The used tank came back at once as a banked tank; the current one refills from empty.
    EXPECT_EQ(nitrous().numberOfTanks, 3);
    EXPECT_NEAR(nitrous().timeToEmptyTank, 3.0f * 148 / 250, 0.01f);
}

TEST_F(NitrousTest, InOneTankModeTheLastTankLeavesOneEmptyTankThatRefills) {
    nitrous().saveNitrous = false;
    nitrous().numberOfTanks = 1;
    Controls("0 key_down LeftAlt\n1 key_up LeftAlt\n");
    Frames(152);
    EXPECT_EQ(nitrous().numberOfTanks, 1);
    EXPECT_LT(nitrous().timeToEmptyTank, 0.05f);
    Frames(125);
    EXPECT_NEAR(nitrous().timeToEmptyTank, 1.5f, 0.05f);
}

TEST_F(NitrousTest, ACrashedBikeRefillsInsteadOfBurning) {
    Frame();
    bike().isCrashed = true;
    nitrous().timeToEmptyTank = 1.0f;
    nitrous().timeToRefil = 1.0f / 0.6f;
    Controls("0 key_down LeftAlt\n");
    Frames(50);
    EXPECT_FALSE(nitrous().isBoosting);
    EXPECT_FALSE(burning());
    EXPECT_GT(nitrous().timeToEmptyTank, 1.0f);
}

TEST_F(NitrousTest, SwitchedOffItDoesNothingAtAll) {
    nitrous().hasNitrous = false;
    Controls("0 key_down LeftAlt\n");
    Frames(50);
    EXPECT_FALSE(nitrous().isBoosting);
    EXPECT_TRUE(burning()) << "not even the effect is switched off";
    EXPECT_FLOAT_EQ(nitrous().timeToEmptyTank, 3.0f);
    EXPECT_EQ(nitrous().numberOfTanks, 3);
    EXPECT_FLOAT_EQ(bike().firstGearTorque, 500);
}

}  // namespace
