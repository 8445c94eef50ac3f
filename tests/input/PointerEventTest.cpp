/*
 * Plays scripted pointer commands against a small scene and checks which components hear a press,
 * a release and a click, in which frame and with what event data. The scene holds one button with
 * two recording components, a second recording object and a probe that samples the pointer query
 * each Update. A test hands over its script, whose lines start with the frame they act in, then
 * runs frames and compares what was recorded. Frames count from 0, so a command for frame 2 needs
 * three frames to take effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputScriptFixture.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/PointerEventData.h"
#include "platform/scene/Behaviour.h"

using namespace platform;

namespace {

// A widget component that notes the pointer events it receives, with the frame and what it was told.
class PointerLog : public Behaviour {
public:
    struct Entry {
        std::string what;
        std::int64_t frame;
        PointerEventData data;
    };
    // Each entry keeps its own copy of the event data, so a later event cannot alter what an
    // earlier one recorded.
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

// Samples IsPointerOverUI in every Update.
class OverUIProbe : public Behaviour {
public:
    // One sample per frame, so the index is the frame number: any[1] is what Update saw in frame
    // 1.
    std::vector<bool> any, finger3;
    void Update() override {
        any.push_back(Input::IsPointerOverUI());
        finger3.push_back(Input::IsPointerOverUI(3));
    }
};

class PointerEventTest : public InputScriptFixture {
protected:
    void SetUp() override {
        GameObject& canvas = engine.scene().CreateGameObject("Canvas");
        GameObject& button = engine.scene().CreateGameObject("Accelerate", &canvas.transform());
        button.transform().setPosition({200, 80, 0});
        accelerate = &button.AddComponent<PointerLog>();
        // A second log on the same object shows that an event reaches all its components, not just
        // the first.
        second = &button.AddComponent<PointerLog>();
        other = &engine.scene().CreateGameObject("Other").AddComponent<PointerLog>();
        probe = &engine.scene().CreateGameObject("Probe").AddComponent<OverUIProbe>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    PointerLog* accelerate = nullptr;
    PointerLog* second = nullptr;
    PointerLog* other = nullptr;
    OverUIProbe* probe = nullptr;
};

TEST_F(PointerEventTest, DownAndUpOnTheSameObjectReachEveryComponentAndClick) {
    // The press names the object alone and the release gives its path; both must find the same
    // button.
    UseScript("1 pointer_down Accelerate 3\n3 pointer_up Canvas/Accelerate 3\n");
    Frames(5);
    EXPECT_EQ(accelerate->Names(), (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_EQ(second->Names(), accelerate->Names());
    EXPECT_TRUE(other->entries.empty());
    const auto& down = accelerate->entries[0];
    EXPECT_EQ(down.frame, 1);  // delivered at the start of its frame, before Update
    EXPECT_EQ(down.data.position, Vector2(200, 80));
    EXPECT_EQ(down.data.pointerId, 3);
    EXPECT_EQ(down.data.pointerPress, &accelerate->gameObject());
    EXPECT_EQ(accelerate->entries[1].frame, 3);
    EXPECT_EQ(accelerate->entries[2].data.clickCount, 1);
    // Over the user interface while pressed, and only for its own pointer id.
    EXPECT_EQ(probe->any, (std::vector<bool>{false, true, true, false, false}));
    // The press came from pointer 3, so asking for that id gives the same answers as asking for
    // any pointer.
    EXPECT_EQ(probe->finger3, probe->any);
}

TEST_F(PointerEventTest, ReleasingOnAnotherObjectTellsThePressedOneWithoutAClick) {
    UseScript("0 pointer_down Accelerate\n1 pointer_up Other\n");
    Frames(2);
    EXPECT_EQ(accelerate->Names(), (std::vector<std::string>{"down", "up"}));
    // The event goes to the object that was pressed, while pointerEnter names the one under the
    // pointer at release.
    EXPECT_EQ(accelerate->entries[1].data.pointerEnter, &other->gameObject());
    EXPECT_EQ(accelerate->entries[1].data.pointerId, PointerEventData::kMousePointerId);
    EXPECT_TRUE(other->entries.empty());
    EXPECT_EQ(probe->finger3, (std::vector<bool>{false, false}));  // the mouse is not finger 3
}

TEST_F(PointerEventTest, ClickPressesAndReleasesWithinItsFrame) {
    UseScript("2 click Accelerate\n");
    Frames(3);
    ASSERT_EQ(accelerate->Names(), (std::vector<std::string>{"down", "up", "click"}));
    for (const auto& e : accelerate->entries) EXPECT_EQ(e.frame, 2);
    EXPECT_FALSE(Input::IsPointerOverUI());
}

TEST_F(PointerEventTest, DisabledComponentsAndInactiveOrMissingObjectsGetNothing) {
    second->setEnabled(false);
    other->gameObject().SetActive(false);
    UseScript("0 click Accelerate\n1 click Other\n2 click Nowhere\n");
    Log::BeginCapture();
    Frames(3);
    Log::EndCapture();
    EXPECT_EQ(accelerate->entries.size(), 3u);
    EXPECT_TRUE(second->entries.empty());
    EXPECT_TRUE(other->entries.empty());
    EXPECT_EQ(Log::CountCaptured("input line 2: click: no active object named 'Other'", LogLevel::Warning), 1);
    EXPECT_EQ(Log::CountCaptured("input line 3: click: no active object named 'Nowhere'", LogLevel::Warning), 1);
}

TEST_F(PointerEventTest, APressedObjectDestroyedBeforeTheReleaseGetsNoRelease) {
    UseScript("0 pointer_down Accelerate\n2 pointer_up Accelerate\n");
    Frame();
    // The press was delivered in frame 0. From here on the logs on this object must not be read,
    // as they go with it.
    engine.scene().Destroy(accelerate->gameObject());
    Log::BeginCapture();
    Frames(2);
    Log::EndCapture();
    // The refused release must still end the press, or the pointer would count as over the
    // interface for good.
    EXPECT_FALSE(Input::IsPointerOverUI());
    EXPECT_EQ(Log::CountCaptured("no active object named 'Accelerate'", LogLevel::Warning), 1);
}

}  // namespace
