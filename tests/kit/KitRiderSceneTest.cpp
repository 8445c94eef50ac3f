// The kit vehicles' riders in the test scene: hands on the grips and feet on the pegs (the bicycle's on
// its pedals) while riding and leaning, and the bicycle's legs going round with the crank.

#include <string>

#include "kit/rider/IK.h"
#include "kit/rider/PlayerLeaning.h"
#include "tests/kit/KitSceneScenario.h"

using namespace tollan_test;
using namespace platform;

namespace {

struct RiderCase {
    const char* vehicle;
    int index;
    const char* feet;  // what the feet stand on, below the vehicle
};

class KitRiderSceneTest : public KitSceneScenario, public ::testing::WithParamInterface<RiderCase> {
protected:
    Transform& Part(const std::string& path) {
        return Object(std::string(GetParam().vehicle) + "/" + path).transform();
    }
    // How far each hand and foot is from what it holds, at most.
    float Slack() {
        const std::string feet = GetParam().feet;
        const std::pair<std::string, std::string> holds[] = {
            {"Rider/Body/Hips/Spine/UpperArmL/LowerArmL/HandL", "Fork/GripLeft"},
            {"Rider/Body/Hips/Spine/UpperArmR/LowerArmR/HandR", "Fork/GripRight"},
            {"Rider/Body/Hips/UpperLegL/LowerLegL/FootL", feet + "Left"},
            {"Rider/Body/Hips/UpperLegR/LowerLegR/FootR", feet + "Right"}};
        float worst = 0;
        for (const auto& [limb, hold] : holds)
            worst = std::fmax(worst, Vector3::Distance(Part(limb).position(), Part(hold).position()));
        return worst;
    }
};

TEST_P(KitRiderSceneTest, TheRiderHoldsTheBarsAndStandsOnThePegsWhileRidingAndLeaning) {
    Ride(GetParam().index);
    Seconds(0.5f);
    EXPECT_LT(Slack(), 0.01f) << "seated";
    Controls("0 key_down W\n60 key_down E\n60 key_down D\n");
    float worst = 0, leaned = 0;
    const auto& lean = *Part("Rider/Body").gameObject().GetComponent<Tollan::PlayerLeaning>();
    Frames(FramesIn(2), [&] {
        worst = std::fmax(worst, Slack());
        leaned = std::fmax(leaned, lean.rightOffset());
        return true;
    });
    // Leaning right at full lock the left grip swings forward, out of the arm's reach by a little.
    EXPECT_LT(worst, 0.05f) << "riding, steering and leaning";
    EXPECT_GT(leaned, 0.1f) << "the body moved over";
    for (const char* chain : {"Rider/Body/Hips/Spine/Neck/Head", "Rider/Body/Hips/Spine/UpperArmL/LowerArmL/HandL",
                              "Rider/Body/Hips/UpperLegR/LowerLegR/FootR"})
        EXPECT_TRUE(Part(chain).gameObject().GetComponent<Tollan::IK>()->isValid()) << chain;
    EXPECT_EQ(Log::CountCaptured("", LogLevel::Warning), 0);
}

INSTANTIATE_TEST_SUITE_P(Vehicles, KitRiderSceneTest,
                         ::testing::Values(RiderCase{"Motocross", 0, "FootPeg"}, RiderCase{"Moped", 1, "FootPeg"},
                                           RiderCase{"Chopper", 2, "FootPeg"}, RiderCase{"Bicycle", 3, "Crank/Pedal"}),
                         [](const auto& test) { return std::string(test.param.vehicle); });

class BicycleLegsTest : public KitSceneScenario {};

TEST_F(BicycleLegsTest, TheFeetGoRoundWithTheCrank) {
    Ride(3);
    Transform& foot = Object("Bicycle/Rider/Body/Hips/UpperLegL/LowerLegL/FootL").transform();
    Transform& bike = Object("Bicycle").transform();
    Controls("0 key_down W\n");
    float lowest = 10, highest = -10;
    Frames(FramesIn(3), [&] {
        const float h = bike.InverseTransformPoint(foot.position()).y;
        lowest = std::fmin(lowest, h);
        highest = std::fmax(highest, h);
        return true;
    });
    // The pedals sit 0.16 m from the crank's axle: the foot rises and falls by about twice that.
    EXPECT_GT(highest - lowest, 0.25f);
}

}  // namespace
