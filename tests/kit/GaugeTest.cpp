// The kit's gauges and pedals: the speedometer's rounding and texts, the nitrous display, and a
// bicycle's crank turning with the rear wheel, slower in higher gears, and only while pedalling on
// the ground.

#include <cmath>
#include <limits>
#include <string>

#include "kit/speedo/NitrousUI.h"
#include "kit/speedo/PedalManager.h"
#include "kit/speedo/Speedometer.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tests/kit/TollanScenario.h"

using namespace tollan_test;
using Tollan::NitrousUI;
using Tollan::PedalManager;
using Tollan::Speedometer;

namespace {

class GaugeTest : public TollanScenario {
protected:
    // The starting text serves as a marker: if it is still there after some frames, the gauge has
    // written nothing.
    Text& Label(const char* name, const char* text) {
        Text& t = engine.scene().CreateGameObject(name).AddComponent<Text>();
        t.text = text;
        return t;
    }
    // Built in one creation batch, so its references are set before it wakes.
    Speedometer& Speedo() {
        engine.scene().BeginCreationBatch();
        Speedometer& s = engine.scene().CreateGameObject("Speedo").AddComponent<Speedometer>();
        s.mph = &Label("Mph", "--");
        s.gear = &Label("Gear", "--");
        engine.scene().EndCreationBatch();
        return s;
    }
    // A controller that does not run: its fields hold what a test sets.
    Tollan::RB_Controller& StillController() {
        auto& c = engine.scene().CreateGameObject("Bike").AddComponent<Tollan::RB_Controller>();
        c.setEnabled(false);
        return c;
    }
};

// One row of readings and the texts they must give. The number shown is currentSpeed times
// msToMph: 25.6 x 2.237 is 57.27, shown as 57. The flag useKmph picks only the unit's name here,
// since the kilometre row brings its own factor of 3.6. Gears count from 0 inside and from 1 on
// the display.
struct SpeedCase {
    const char* name;
    float currentSpeed, msToMph;
    bool useKmph;
    int currentGear;
    const char* mph;
    const char* gear;
};

class SpeedometerTest : public GaugeTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedometerTest, ShowsTheSpeedRoundedAndTheGear) {
    const SpeedCase& c = GetParam();
    Tollan::RB_Controller& bike = StillController();
    bike.currentSpeed = c.currentSpeed;
    bike.msToMph = c.msToMph;
    bike.useKmph = c.useKmph;
    bike.currentGear = c.currentGear;
    Speedometer& speedo = Speedo();
    // Assigned after the speedometer has woken, so it has to look at this field while running and
    // not only on waking.
    speedo.controller = &bike;
    Frame();
    EXPECT_EQ(speedo.mph->text, c.mph);
    EXPECT_EQ(speedo.gear->text, c.gear);
}

// Turning a NaN into an integer is undefined in C++, so the row using this pins a defined result:
// the speed reads 0 and the gear is still shown.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Halves go to the even neighbour.
INSTANTIATE_TEST_SUITE_P(Table, SpeedometerTest,
                         ::testing::Values(SpeedCase{"HalfDown", 12.5f, 1, false, 0, "12 Mph", "Gear 1"},
                                           SpeedCase{"HalfUp", 13.5f, 1, false, 2, "14 Mph", "Gear 3"},
                                           SpeedCase{"MilesPerHour", 25.6f, 2.237f, false, 5, "57 Mph", "Gear 6"},
                                           SpeedCase{"KilometresPerHour", 10, 3.6f, true, 1, "36 Kmph", "Gear 2"},
                                           SpeedCase{"NotANumber", kNaN, 2.237f, false, 1, "0 Mph", "Gear 2"}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(GaugeTest, WithoutAControllerTheTextsStay) {
    Speedometer& speedo = Speedo();
    Frames(3);
    EXPECT_EQ(speedo.mph->text, "--");
    EXPECT_EQ(speedo.gear->text, "--");
}

TEST_F(GaugeTest, TheNitrousDisplayShowsTheTankAndTheCount) {
    // A frame then lasts exactly one kStep, which lets the counts below stand for fixed amounts of
    // nitrous.
    frameTime = kStep;
    Floating();
    engine.scene().BeginCreationBatch();
    NitrousUI& ui = engine.scene().CreateGameObject("NitrousUI").AddComponent<NitrousUI>();
    ui.tankNo = &Label("Tanks", "--");
    ui.slider = &engine.scene().CreateGameObject("Slider").AddComponent<Slider>();
    engine.scene().EndCreationBatch();
    Frame();
    EXPECT_EQ(ui.tankNo->text, "--") << "no nitrous manager: nothing changes";
    // Set between two frames: the display must pick up a manager that arrives late.
    ui.nitrousScript = rig.nitrous;
    Frame();
    EXPECT_EQ(ui.tankNo->text, "3x");
    EXPECT_FLOAT_EQ(ui.slider->maxValue, 3.0f);
    EXPECT_FLOAT_EQ(ui.slider->value, 3.0f);
    Controls("0 key_down LeftAlt\n");
    // The slider falls by 0.02 a frame, so a full tank of 3.0 lasts 150 frames; the 151st brings
    // the next tank and the count drops to 2.
    Frames(151);
    EXPECT_EQ(ui.tankNo->text, "2x");
    Frames(75);
    // 75 frames at 0.02 take 1.5 from the second tank, leaving half of it.
    EXPECT_NEAR(ui.slider->value, 1.5f, 1e-3f);
}

TEST_F(GaugeTest, InTheTestSceneTheNitrousDisplayTakesItsOwnSliderIfItHasOne) {
    engine.scene().BeginCreationBatch();
    Slider& set = engine.scene().CreateGameObject("SetSlider").AddComponent<Slider>();
    NitrousUI& bare = engine.scene().CreateGameObject("Bare").AddComponent<NitrousUI>();
    GameObject& panel = engine.scene().CreateGameObject("Panel");
    NitrousUI& withOwn = panel.AddComponent<NitrousUI>();
    // The slider sits on a child of the panel, so the search has to look below the display's own
    // object.
    Slider& own = engine.scene().CreateGameObject("Bar", &panel.transform()).AddComponent<Slider>();
    // Both displays get the same settings; only the child slider may make their results differ.
    // They are set inside the batch because the choice may depend on them at waking.
    for (NitrousUI* ui : {&bare, &withOwn}) {
        ui->tankNo = &Label("Tanks", "");
        ui->slider = &set;
        ui->inTestScene = true;
    }
    engine.scene().EndCreationBatch();
    Frame();
    EXPECT_EQ(bare.slider, &set) << "none found: the one set stays";
    EXPECT_EQ(withOwn.slider, &own);
}

class PedalTest : public GaugeTest {
protected:
    // A weightless bicycle whose controller stands still, with its crank and two pedals.
    void Bicycle() {
        frameTime = kStep;
        Floating();
        // With the controller off, the gear and grounded values a test writes stay as written
        // instead of being worked out anew each frame.
        bike().setEnabled(false);
        engine.scene().BeginCreationBatch();
        GameObject& crank = engine.scene().CreateGameObject("Crank", &rig.root->transform());
        crank.transform().setLocalPosition({0, 0.4f, 0});
        // The pedals sit on opposite sides of the crank, one 0.17 below its axle and the other
        // 0.17 above.
        for (float side : {-0.1f, 0.1f}) {
            GameObject& pedal = engine.scene().CreateGameObject("Pedal", &crank.transform());
            pedal.transform().setLocalPosition({side, side > 0 ? 0.17f : -0.17f, 0});
            pedalObjects.push_back(&pedal);
        }
        pedals = &rig.root->AddComponent<PedalManager>();
        pedals->pedalRotationOBJ = &crank;
        pedals->pedals = pedalObjects;
        engine.scene().EndCreationBatch();
        // The rear wheel spins freely in the air.
        rig.rear->motorTorque = 40;
    }
    // The local rotation leaves out the movement of the bicycle itself, so only the crank's own
    // turning is measured.
    Quaternion Crank() const { return pedals->pedalRotationOBJ->transform().localRotation(); }

    PedalManager* pedals = nullptr;
    std::vector<GameObject*> pedalObjects;
};

struct PedalCase {
    const char* name;
    int numGears;
    int gear;
    // Turns of the rear wheel for one turn of the crank.
    float ratio;
};

class PedalRatioTest : public PedalTest, public ::testing::WithParamInterface<PedalCase> {};

TEST_P(PedalRatioTest, TheCrankTurnsWithTheRearWheelOverTheGearsRatio) {
    const PedalCase& c = GetParam();
    Bicycle();
    bike().numGears = c.numGears;
    bike().currentGear = c.gear;
    bike().isGrounded = true;
    Controls("0 key_down W\n");
    // Gives the wheel time to spin up, so that the frame measured below has a clear angle to
    // compare.
    Frames(20);
    // Despite its name the field holds the ratio of the current gear once the manager has run:
    // third gear of six reads 2 + 2 x 1.6 = 5.2.
    EXPECT_FLOAT_EQ(pedals->gearRatioInFirstGear, c.ratio);
    const Quaternion before = Crank();
    const Quaternion pedalBefore = pedalObjects[0]->transform().rotation();
    Frame();
    // One revolution a minute is 360 / 60 = 6 degrees a second. At 360 rpm the wheel turns 2160
    // degrees a second, and in second gear, with ratio 3.6, the crank turns 600. The speed is read
    // after the frame, so it is the one that frame ended with.
    const float expected = rig.rear->rpm() * 6 * kStep / c.ratio;
    EXPECT_NEAR(Quaternion::Angle(before, Crank()), expected, 0.01f);
    // This compares world rotations, unlike the crank's: a pedal fixed to the crank would turn
    // along with it and fail here.
    EXPECT_LT(Quaternion::Angle(pedalBefore, pedalObjects[0]->transform().rotation()), 0.01f)
        << "the pedals keep their attitude while the crank turns";
}

// 2 in first gear to 10 in the last: a step of 1.6 a gear with six gears.
INSTANTIATE_TEST_SUITE_P(Table, PedalRatioTest,
                         ::testing::Values(PedalCase{"FirstGear", 6, 0, 2.0f}, PedalCase{"SecondGear", 6, 1, 3.6f},
                                           PedalCase{"ThirdGear", 6, 2, 5.2f}, PedalCase{"LastGear", 6, 5, 10.0f},
                                           // The step divides by numGears - 1: one gear has none.
                                           PedalCase{"OneGear", 1, 0, 2.0f}),
                         [](const auto& test) { return std::string(test.param.name); });

// A set of keys and a ground state, with whether the crank should turn. Pedalling needs both the
// throttle and the ground, so each of the other rows takes one of them away.
struct StillCase {
    const char* name;
    const char* controls;
    bool grounded;
    bool turns;
};

class PedalStillTest : public PedalTest, public ::testing::WithParamInterface<StillCase> {};

TEST_P(PedalStillTest, PedalsTurnOnlyWhilePedallingOnTheGround) {
    const StillCase& c = GetParam();
    Bicycle();
    bike().isGrounded = c.grounded;
    Controls(c.controls);
    Frames(20);
    const Quaternion before = Crank();
    Frames(10);
    // The wheel must be turning in every row, the braking one included; a crank at rest beside a
    // stopped wheel would prove nothing.
    ASSERT_GT(rig.rear->rpm(), 10.0f);
    // One degree over ten frames separates real turning from rounding noise.
    EXPECT_EQ(Quaternion::Angle(before, Crank()) > 1.0f, c.turns);
}

INSTANTIATE_TEST_SUITE_P(Table, PedalStillTest,
                         ::testing::Values(StillCase{"Pedalling", "0 key_down W\n", true, true},
                                           StillCase{"Coasting", "", true, false},
                                           StillCase{"Braking", "0 key_down S\n", true, false},
                                           StillCase{"InTheAir", "0 key_down W\n", false, false}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
