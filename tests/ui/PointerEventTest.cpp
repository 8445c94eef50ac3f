// Pointer down, up and click on widgets: scripted on named objects, and real touches and the mouse on
// whatever lies under them, by pointer id.

#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/PointerEventData.h"
#include "tests/ui/UiFixture.h"

using namespace ui_test;

namespace {

// A widget component that notes the pointer events it receives, with the frame and what it was told.
class PointerLog : public Behaviour {
public:
    struct Entry {
        std::string what;
        std::int64_t frame;
        PointerEventData data;
    };
    std::vector<Entry> entries;
    void OnPointerDown(const PointerEventData& d) override { entries.push_back({"down", Time::frameCount(), d}); }
    void OnPointerUp(const PointerEventData& d) override { entries.push_back({"up", Time::frameCount(), d}); }
    void OnPointerClick(const PointerEventData& d) override { entries.push_back({"click", Time::frameCount(), d}); }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const Entry& e : entries) out.push_back(e.what);
        return out;
    }
};

// Samples IsPointerOverUI in every Update, for any pointer and for the mouse and fingers 0, 1 and 3.
class OverUIProbe : public Behaviour {
public:
    std::vector<bool> any, mouse, finger0, finger1, finger3;
    void Update() override {
        any.push_back(Input::IsPointerOverUI());
        mouse.push_back(Input::IsPointerOverUI(PointerEventData::kMousePointerId));
        finger0.push_back(Input::IsPointerOverUI(0));
        finger1.push_back(Input::IsPointerOverUI(1));
        finger3.push_back(Input::IsPointerOverUI(3));
    }
};

using Names = std::vector<std::string>;
using Flags = std::vector<bool>;

// Accelerate at the bottom right (centre 1100, 100), Steer at the bottom left (centre 140, 100), Other
// in the middle (centre 650, 350), on a 1280 x 720 screen.
class PointerEventTest : public UiFixture {
protected:
    void Build() {
        canvas = &MakeCanvas();
        GameObject& accelerateButton = MakePanel("Accelerate", *canvas, At({1000, 40}, {200, 120}));
        accelerate = &accelerateButton.AddComponent<PointerLog>();
        second = &accelerateButton.AddComponent<PointerLog>();
        steer = &MakePanel("Steer", *canvas, At({40, 40}, {200, 120})).AddComponent<PointerLog>();
        other = &MakePanel("Other", *canvas, At({600, 300}, {100, 100})).AddComponent<PointerLog>();
        probe = &engine.scene().CreateGameObject("Probe").AddComponent<OverUIProbe>();
    }
    void Run(const std::string& script, int frames) {
        Start(script);
        Build();
        Frames(frames);
    }
    GameObject* canvas = nullptr;
    PointerLog* accelerate = nullptr;
    PointerLog* second = nullptr;
    PointerLog* steer = nullptr;
    PointerLog* other = nullptr;
    OverUIProbe* probe = nullptr;
};

TEST_F(PointerEventTest, ScriptedDownAndUpReachEveryComponentAtTheLaidOutCentre) {
    Run("1 pointer_down Accelerate 3\n3 pointer_up Canvas/Accelerate 3\n", 5);
    EXPECT_EQ(accelerate->Names(), (Names{"down", "up", "click"}));
    EXPECT_EQ(second->Names(), accelerate->Names());
    EXPECT_TRUE(other->entries.empty());
    const auto& down = accelerate->entries[0];
    EXPECT_EQ(down.frame, 1);  // delivered at the start of its frame, before Update
    EXPECT_EQ(down.data.position, Vector2(1100, 100));
    EXPECT_EQ(down.data.pointerId, 3);
    EXPECT_EQ(down.data.pointerPress, &accelerate->gameObject());
    EXPECT_EQ(accelerate->entries[1].frame, 3);
    EXPECT_EQ(accelerate->entries[2].data.clickCount, 1);
    // Over the user interface while pressed, and only for its own pointer id.
    EXPECT_EQ(probe->any, (Flags{false, true, true, false, false}));
    EXPECT_EQ(probe->finger3, probe->any);
    EXPECT_EQ(probe->finger1, (Flags(5, false)));
}

TEST_F(PointerEventTest, AScriptedReleaseOnAnotherObjectTellsThePressedOneWithoutAClick) {
    Run("0 pointer_down Accelerate\n1 pointer_up Other\n", 2);
    EXPECT_EQ(accelerate->Names(), (Names{"down", "up"}));
    const auto& up = accelerate->entries[1].data;
    EXPECT_EQ(up.pointerEnter, &other->gameObject());
    EXPECT_EQ(up.position, Vector2(650, 350));
    EXPECT_EQ(up.pressPosition, Vector2(1100, 100));
    EXPECT_EQ(up.pointerId, PointerEventData::kMousePointerId);
    EXPECT_TRUE(other->entries.empty());
}

TEST_F(PointerEventTest, AScriptedClickPressesAndReleasesWithinItsFrame) {
    Run("2 click Accelerate\n", 3);
    ASSERT_EQ(accelerate->Names(), (Names{"down", "up", "click"}));
    for (const auto& e : accelerate->entries) EXPECT_EQ(e.frame, 2);
    EXPECT_FALSE(Input::IsPointerOverUI());
}

TEST_F(PointerEventTest, DisabledComponentsAndInactiveMissingOrUnplacedObjectsAreHandledApart) {
    Start("0 click Accelerate\n1 click Other\n2 click Nowhere\n3 click Probe\n");
    Build();
    second->setEnabled(false);
    other->gameObject().SetActive(false);
    PointerLog& loose = probe->gameObject().AddComponent<PointerLog>();
    Frames(4);
    EXPECT_EQ(accelerate->entries.size(), 3u);
    EXPECT_TRUE(second->entries.empty());
    EXPECT_TRUE(other->entries.empty());
    EXPECT_EQ(Log::CountCaptured("input line 2: click: no active object named 'Other'", LogLevel::Warning), 1);
    EXPECT_EQ(Log::CountCaptured("input line 3: click: no active object named 'Nowhere'", LogLevel::Warning), 1);
    // An object on no canvas still gets its events, at the origin, and the script's author is told.
    EXPECT_EQ(loose.Names(), (Names{"down", "up", "click"}));
    EXPECT_EQ(loose.entries[0].data.position, Vector2(0, 0));
    EXPECT_EQ(Log::CountCaptured("input line 4: click: 'Probe' is on no active canvas", LogLevel::Warning), 2);
}

TEST_F(PointerEventTest, APressedObjectDestroyedBeforeTheReleaseGetsNoRelease) {
    Start("0 pointer_down Accelerate\n2 pointer_up Accelerate\n");
    Build();
    Frame();
    engine.scene().Destroy(accelerate->gameObject());
    Frames(2);
    EXPECT_FALSE(Input::IsPointerOverUI());
    EXPECT_EQ(Log::CountCaptured("no active object named 'Accelerate'", LogLevel::Warning), 1);
}

TEST_F(PointerEventTest, TwoFingersOnTwoButtonsAreDeliveredByFinger) {
    Run("0 touch_down 0 1100 100\n"  // on Accelerate
        "1 touch_down 1 140 100\n"   // on Steer
        "2 touch_move 0 1110 90\n"   // still on Accelerate
        "3 touch_up 1\n"             // Steer: released over it, a click
        "4 touch_move 0 650 500\n"   // off every widget
        "5 touch_up 0\n",            // Accelerate: released elsewhere, no click
        7);
    ASSERT_EQ(accelerate->Names(), (Names{"down", "up"}));
    ASSERT_EQ(steer->Names(), (Names{"down", "up", "click"}));
    EXPECT_EQ(accelerate->entries[0].frame, 0);
    EXPECT_EQ(accelerate->entries[0].data.pointerId, 0);
    EXPECT_EQ(accelerate->entries[0].data.position, Vector2(1100, 100));
    EXPECT_EQ(accelerate->entries[1].frame, 5);
    EXPECT_EQ(accelerate->entries[1].data.pointerEnter, nullptr);
    EXPECT_EQ(accelerate->entries[1].data.pressPosition, Vector2(1100, 100));
    for (const auto& e : steer->entries) EXPECT_EQ(e.data.pointerId, 1);
    EXPECT_EQ(steer->entries[0].frame, 1);
    EXPECT_EQ(steer->entries[2].frame, 3);
    // A finger is over the user interface while it rests on a widget, including its last frame there.
    EXPECT_EQ(probe->finger0, (Flags{true, true, true, true, false, false, false}));
    EXPECT_EQ(probe->finger1, (Flags{false, true, true, true, false, false, false}));
    EXPECT_EQ(probe->mouse, (Flags(7, false)));
}

TEST_F(PointerEventTest, AFingerThatLandsOffEveryWidgetPressesNothingWhereverItIsLifted) {
    Run("0 touch_down 0 650 600\n1 touch_move 0 140 100\n2 touch_up 0\n", 3);
    EXPECT_TRUE(steer->entries.empty());
    EXPECT_EQ(probe->finger0, (Flags{false, true, true}));  // resting on Steer, though not pressing it
}

TEST_F(PointerEventTest, ATouchThatEndsInTheFrameItBeganIsAClick) {
    Run("1 touch_down 2 650 350\n1 touch_up 2\n2 touch_down 2 650 350\n2 touch_cancel 2\n", 3);
    EXPECT_EQ(other->Names(), (Names{"down", "up", "click", "down", "up"})) << "a cancelled touch does not click";
}

TEST_F(PointerEventTest, TheLeftMouseButtonPressesTheWidgetUnderTheMouse) {
    Run("0 mouse_move 140 100\n1 key_down Mouse0\n2 mouse_move 150 110\n3 key_up Mouse0\n"
        "4 key_down Mouse1\n5 key_up Mouse1\n"  // only the left button presses
        "6 mouse_move 650 600\n7 key_down Mouse0\n8 mouse_move 650 350\n9 key_up Mouse0\n",
        10);
    ASSERT_EQ(steer->Names(), (Names{"down", "up", "click"}));
    EXPECT_EQ(steer->entries[0].frame, 1);
    EXPECT_EQ(steer->entries[1].data.position, Vector2(150, 110));
    for (const auto& e : steer->entries) EXPECT_EQ(e.data.pointerId, PointerEventData::kMousePointerId);
    EXPECT_TRUE(other->entries.empty()) << "pressed on nothing, released over Other";
    EXPECT_EQ(probe->mouse, (Flags{true, true, true, true, true, true, false, false, true, true}));
}

TEST_F(PointerEventTest, TheMouseCountsAsOverAWidgetOnlyOnceItHasMoved) {
    Start("3 mouse_move 20 20\n");
    Build();
    MakePanel("Corner", *canvas, At({0, 0}, {40, 40}));
    Frames(5);
    EXPECT_EQ(probe->mouse, (Flags{false, false, false, true, true}));
}

TEST_F(PointerEventTest, AFingerHeldAcrossASceneChangePressesNothingInTheNewScene) {
    Start("0 touch_down 0 1100 100\n3 touch_up 0\n");
    Build();
    Frame();
    ASSERT_EQ(accelerate->Names(), (Names{"down"}));
    engine.SetScene(std::make_unique<Scene>(&engine, "next"));
    Build();
    Frames(3);
    EXPECT_TRUE(accelerate->entries.empty()) << "the new scene's widget under the finger";
}

}  // namespace
