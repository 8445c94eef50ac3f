// Anchored rectangles on two screens, the canvas scale, and what takes a pointer where widgets overlap.

#include <limits>

#include "tests/ui/UiFixture.h"

using namespace ui_test;

namespace {

// A widget's place and the pixel rectangle it must get on each of two screens. The five pairs of a
// place act, in order, as lower anchor, upper anchor, pivot, offset from the anchors and size,
// where the size is added to the span between the anchors.
struct AnchorCase {
    const char* name;
    Place place;
    ScreenRect at1280x720;
    ScreenRect at640x480;
};

// The parameter comes in through WithParamInterface because UiFixture is already a gtest fixture;
// TestWithParam would bring in a second Test base. Plain TEST_F cases share this fixture and must
// not call GetParam.
class AnchorTest : public UiFixture, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchorTest, RectsFollowTheirAnchorsOnEachScreen) {
    const AnchorCase& c = GetParam();
    Start();
    GameObject& widget = MakeRect("Widget", MakeCanvas(), c.place);
    ui->Layout(engine.scene());
    EXPECT_EQ(RectOf(widget), c.at1280x720);
    // The same widget is laid out again, so a rectangle kept from the first screen would fail the
    // second check.
    ui->setScreenSize({640, 480});
    ui->Layout(engine.scene());
    EXPECT_EQ(RectOf(widget), c.at640x480);
}

// Pixels count from the bottom left. StretchedAlongTheBottom at 1280 wide: the anchors span 1280,
// the size adds -40 for 1240, and the pivot at 0.5 centres it on 640, giving 20 to 1260; at 640
// wide the same sum gives 600, from 20 to 620. TopRightCorner hangs from (1280, 720): its right
// edge is 1280 - 10 = 1270, its left 1270 - 200 = 1070. In the last case the anchors meet, so the
// width would be -10; it becomes 0 and both edges stand at 640.
INSTANTIATE_TEST_SUITE_P(Table, AnchorTest,
                         ::testing::Values(AnchorCase{"BottomLeftCorner",
                                                      {{0, 0}, {0, 0}, {0, 0}, {20, 20}, {100, 50}},
                                                      {{20, 20}, {120, 70}},
                                                      {{20, 20}, {120, 70}}},
                                           AnchorCase{"TopRightCorner",
                                                      {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 40}},
                                                      {{1070, 670}, {1270, 710}},
                                                      {{430, 430}, {630, 470}}},
                                           AnchorCase{"CentredAbove",
                                                      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {300, 60}},
                                                      {{490, 430}, {790, 490}},
                                                      {{170, 310}, {470, 370}}},
                                           AnchorCase{"StretchedAlongTheBottom",
                                                      {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-40, 80}},
                                                      {{20, 0}, {1260, 80}},
                                                      {{20, 0}, {620, 80}}},
                                           AnchorCase{"FullScreenInset",
                                                      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -100}},
                                                      {{50, 50}, {1230, 670}},
                                                      {{50, 50}, {590, 430}}},
                                           AnchorCase{"NegativeWidthCollapsesAtThePivot",
                                                      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-10, 20}},
                                                      {{640, 350}, {640, 370}},
                                                      {{320, 230}, {320, 250}}}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(AnchorTest, ChildrenArePlacedInTheirParentInScaledUnits) {
    Start();
    GameObject& canvasObject = MakeCanvas();
    Canvas& canvas = *canvasObject.GetComponent<Canvas>();
    canvas.scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    canvas.referenceResolution = {640, 360};
    // A 200 x 100 plate 10 units in from the bottom right, and a bar along its top inside a 5 unit margin.
    GameObject& plate = MakeRect("Plate", canvasObject, {{1, 0}, {1, 0}, {1, 0}, {-10, 10}, {200, 100}});
    // At two pixels per unit the plate spans 860 to 1260 across and 20 to 220 up. The bar is 200 -
    // 10 = 190 units wide, 380 pixels centred on 1060, so 870 to 1250; its top is 5 units below
    // the plate's, at 220 - 10 = 210, and 20 units of height put its bottom at 170.
    GameObject& bar = MakeRect("Bar", plate, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {-10, 20}});
    GameObject& plain = engine.scene().CreateGameObject("NoRect", &plate.transform());
    plain.AddComponent<Image>();
    ui->Layout(engine.scene());  // 1280 x 720: two pixels per unit
    EXPECT_EQ(RectOf(plate), (ScreenRect{{860, 20}, {1260, 220}}));
    EXPECT_EQ(RectOf(bar), (ScreenRect{{870, 170}, {1250, 210}}));
    EXPECT_EQ(plain.GetComponent<Image>()->screenRect(), RectOf(plate)) << "an object without a rect fills its parent";
    EXPECT_EQ(RectOf(canvasObject), (ScreenRect{{0, 0}, {1280, 720}})) << "a canvas covers the screen";
}

struct ScaleCase {
    const char* name;
    CanvasScaleMode mode;
    Vector2 reference;
    float match;
    float factor;
    Vector2 screen;
    float expected;
};

class CanvasScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScaleTest, PixelsPerUnit) {
    const ScaleCase& c = GetParam();
    Canvas canvas;
    canvas.scaleMode = c.mode;
    canvas.referenceResolution = c.reference;
    canvas.matchWidthOrHeight = c.match;
    canvas.scaleFactor = c.factor;
    // A NaN that leaked into the scale fails here as well, since no comparison with NaN holds.
    EXPECT_NEAR(canvas.ScaleFor(c.screen), c.expected, 1e-5f);
}

constexpr auto kScreen = CanvasScaleMode::ScaleWithScreenSize;
constexpr auto kConstant = CanvasScaleMode::ConstantPixelSize;
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Match 0 takes the width ratio, 1 the height ratio, and values between blend their logarithms: on
// 2560 x 720 the ratios are 2 and 1, so 0.5 gives the square root of 2, not 1.5. A match of 3 on
// 1280 x 360 must stop at the height ratio 0.5; carried on, the blend would reach 0.125. The NaN
// match has ratios 2 and 1.5, so 1.5 shows that the height was used. Zero sizes and a zero or NaN
// factor fall back to 1.
INSTANTIATE_TEST_SUITE_P(
    Table, CanvasScaleTest,
    ::testing::Values(ScaleCase{"ByHeight", kScreen, {1280, 720}, 1, 1, {1920, 1080}, 1.5f},
                      ScaleCase{"ByHeightOnAWideScreen", kScreen, {1280, 720}, 1, 1, {2560, 720}, 1.0f},
                      ScaleCase{"ByWidthOnAWideScreen", kScreen, {1280, 720}, 0, 1, {2560, 720}, 2.0f},
                      ScaleCase{"HalfwayIsLogarithmic", kScreen, {1280, 720}, 0.5f, 1, {2560, 720}, 1.4142135f},
                      ScaleCase{"MatchBeyondOneCountsAsOne", kScreen, {1280, 720}, 3, 1, {1280, 360}, 0.5f},
                      ScaleCase{"PhoneInPortrait", kScreen, {1280, 720}, 1, 1, {1080, 2340}, 3.25f},
                      ScaleCase{"ConstantPixelSize", kConstant, {1280, 720}, 1, 1.5f, {640, 360}, 1.5f},
                      ScaleCase{"ZeroReference", kScreen, {0, 720}, 1, 1, {1280, 720}, 1.0f},
                      ScaleCase{"ZeroScreen", kScreen, {1280, 720}, 1, 1, {0, 0}, 1.0f},
                      ScaleCase{"NaNMatchFollowsTheHeight", kScreen, {1280, 720}, kNaN, 1, {2560, 1080}, 1.5f},
                      ScaleCase{"ZeroFactor", kConstant, {1280, 720}, 1, 0, {1280, 720}, 1.0f},
                      ScaleCase{"NaNFactor", kConstant, {1280, 720}, 1, kNaN, {1280, 720}, 1.0f}),
    [](const auto& test) { return std::string(test.param.name); });

// Back (0..400) under Front (100..300) under a label; a hidden, a disabled and an invisible widget; a
// second canvas, made first but sorted above, overlapping Back's corner.
class HitTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Start();
        // Made first but given the higher order, so sorting by creation alone would give the wrong
        // winner where it overlaps Back.
        GameObject& overlay = MakeCanvas("Overlay", 1);
        MakePanel("Top", overlay, At({380, 380}, {100, 100}));
        GameObject& canvas = MakeCanvas("Canvas", 0);
        GameObject& back = MakePanel("Back", canvas, At({0, 0}, {400, 400}));
        MakeButton("Front", back, At({100, 100}, {200, 200}));
        // Covers only the middle of Front, 150 to 250, so one point can test through the label and
        // another beside it.
        GameObject& label = MakeRect("Label", canvas, At({150, 150}, {100, 100}));
        label.AddComponent<Text>().text = "GO";
        MakePanel("Hidden", canvas, At({0, 0}, {50, 50})).SetActive(false);
        MakePanel("Off", canvas, At({0, 350}, {50, 50})).GetComponent<Image>()->setEnabled(false);
        MakePanel("Ghost", canvas, At({350, 0}, {50, 50}), {0, 0, 0, 0});
    }
};

TEST_F(HitTest, TheTopmostRaycastTargetUnderThePointerTakesIt) {
    const struct {
        Vector2 at;
        const char* expected;
    } cases[] = {
        {{10, 10}, "Back"},                           // the inactive widget above it is skipped
        {{200, 200}, "Front"},                        // the label over it lets pointers through
        {{120, 120}, "Front"}, {{360, 10}, "Ghost"},  // invisible, yet a touch area
        {{10, 360}, "Back"},                          // its image is disabled
        {{390, 390}, "Top"},                          // the canvas sorted above wins though made first
        {{450, 450}, "Top"},   {{399.5f, 200}, "Back"},
        {{400, 200}, nullptr},  // a rectangle holds its left and bottom edges, not its right and top
        {{500, 500}, nullptr},
    };
    for (const auto& c : cases) {
        GameObject* hit = HitAt(c.at);
        // A miss is written as "nothing" on both sides, so a null hit is compared and printed
        // without being dereferenced.
        EXPECT_EQ(hit ? hit->name() : "nothing", c.expected ? c.expected : "nothing")
            << "at " << c.at.x << ", " << c.at.y;
    }
}

TEST_F(HitTest, ADisabledOrDestroyedCanvasTakesNothing) {
    GameObject& overlay = *engine.scene().Find("Overlay");
    overlay.GetComponent<Canvas>()->setEnabled(false);
    // Only the overlay reaches this point, so nothing is left to hit; at (390, 390) Back lies
    // beneath and takes over.
    EXPECT_EQ(HitAt({450, 450}), nullptr);
    EXPECT_EQ(HitAt({390, 390})->name(), "Back");
    overlay.GetComponent<Canvas>()->setEnabled(true);
    EXPECT_EQ(HitAt({390, 390})->name(), "Top");
    engine.scene().Destroy(overlay);
    // The destroyed canvas goes during this frame, and the canvas list must then hold just the
    // other one.
    Frame();
    EXPECT_EQ(HitAt({390, 390})->name(), "Back");
    EXPECT_EQ(ui->canvasList()->items().size(), 1u);
}

}  // namespace
