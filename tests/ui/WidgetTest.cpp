// Buttons click, sliders follow the pointer, and both come from scene files with their wiring.

#include "platform/data/SceneManager.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiComponents.h"
#include "tests/services/TempDir.h"
#include "tests/ui/UiFixture.h"

#include <fstream>

using namespace ui_test;

namespace {

// Drives buttons and sliders with scripted clicks and touches, then checks listener counts and
// values between frames. WidgetTest builds its widgets in code, while WidgetSceneTest registers
// the component types and loads widgets from JSON through a SceneManager. Script lines begin with
// a frame number counted from 0, so a setting changed between Frame calls must stay in step with
// the line it is meant to affect.
class WidgetTest : public UiFixture {};

TEST_F(WidgetTest, AButtonClicksWhenReleasedOverItAndOnlyWhileInteractable) {
    Start(
        "0 click Go\n"                                                    // 1
        "1 touch_down 0 150 150\n2 touch_up 0\n"                          // 2
        "3 touch_down 1 150 150\n4 touch_move 1 600 600\n5 touch_up 1\n"  // released elsewhere
        "6 click Go 3\n"                                                  // not interactable
        "8 click Go\n");                                                  // the component disabled
    GameObject& canvas = MakeCanvas();
    Button& go = *MakeButton("Go", canvas, At({100, 100}, {100, 100})).GetComponent<Button>();
    int clicks = 0;
    go.onClick.AddListener([&] { ++clicks; });
    // Runs frames 0 to 5: the click and the touch released on the button count, the touch lifted
    // at 600, 600 does not.
    Frames(6);
    EXPECT_EQ(clicks, 2);
    go.interactable = false;
    Frames(2);
    EXPECT_EQ(clicks, 2);
    go.interactable = true;
    go.setEnabled(false);
    Frame();
    EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetTest, ASliderFollowsThePointerPressedOnIt) {
    // The track runs from x 100 to 500.
    Start(
        "0 touch_down 0 200 110\n1 touch_move 0 400 300\n2 touch_move 0 900 300\n3 touch_up 0\n"
        "4 touch_down 0 180 110\n5 touch_up 0\n");
    GameObject& canvas = MakeCanvas();
    Slider& slider = MakeRect("Slider", canvas, At({100, 100}, {400, 20})).AddComponent<Slider>();
    slider.minValue = 0;
    slider.maxValue = 8;
    int changes = 0;
    slider.onValueChanged.AddListener([&] { ++changes; });
    // Value is (x - 100) / 400 * 8: x 200 gives 2 and 400 gives 6, though y 300 is off the slider;
    // 900 is clamped to 8, and the release keeps it.
    const float expected[] = {2, 6, 8, 8};
    for (float v : expected) {
        Frame();
        EXPECT_EQ(slider.value, v);
    }
    EXPECT_EQ(changes, 3);
    slider.wholeNumbers = true;
    // Frame 4 presses at x 180, which is 80 / 400 * 8 = 1.6 before rounding.
    Frame();
    EXPECT_EQ(slider.value, 2.0f) << "1.6 rounds to 2";
    slider.interactable = false;
    slider.SetValue(std::numeric_limits<float>::quiet_NaN());
    slider.SetValue(-3);
    EXPECT_EQ(slider.value, 0.0f) << "code still sets it, clamped; NaN is refused";
    // Three drags, the rounded press and the clamped -3 make five; the refused NaN notifies
    // nobody.
    EXPECT_EQ(changes, 5);
}

class WidgetSceneTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Runs for each test on the one global registry, so registering must bear repeating within
        // a process.
        UiComponents::Register(TypeRegistry::Global());
    }
    bool Load(const std::filesystem::path& file, std::string& error) {
        // Each call adds another SceneManager to the engine, so a test calls this once.
        auto& scenes = engine.AddSystem(std::make_unique<SceneManager>(engine, PELMORA_SOURCE_DIR "/tests/ui"));
        return scenes.LoadSceneFile(file, error);
    }
};

TEST_F(WidgetSceneTest, WidgetsAndTheirWiringComeFromASceneFile) {
    Start("1 click Boost\n");
    std::string error;
    ASSERT_TRUE(Load(PELMORA_SOURCE_DIR "/tests/ui/scenes/widgets.json", error)) << error;
    Slider& nitro = *engine.scene().Find("HUD/Nitro")->GetComponent<Slider>();
    // Frame 0 comes before the scripted click and shows the value the file gave.
    Frame();
    EXPECT_EQ(nitro.value, 0.25f);
    // 640 x 360 units on 1280 x 720 pixels.
    EXPECT_EQ(RectOf(*engine.scene().Find("HUD/Boost")), (ScreenRect{{1060, 40}, {1240, 220}}));
    EXPECT_EQ(RectOf(*engine.scene().Find("HUD/Nitro")), (ScreenRect{{440, 676}, {840, 700}}));
    EXPECT_EQ(engine.scene().Find("HUD/Boost/Label")->GetComponent<Text>()->text, "NOS");
    Frame();
    EXPECT_EQ(nitro.value, 0.75f) << "the click ran the wired SetValue";
}

TEST_F(WidgetSceneTest, AnUnknownAlignmentIsRefusedWithItsPlace) {
    TempDir dir;
    const auto file = dir.path() / "bad.json";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Load reads it.
    std::ofstream(file)
        << R"({ "objects": [ { "name": "T", "components": [ { "type": "Text", "alignment": "Middle" } ] } ] })";
    Start();
    std::string error;
    EXPECT_FALSE(Load(file, error));
    EXPECT_NE(error.find("/objects/0/components/0/alignment"), std::string::npos) << error;
}

}  // namespace
