// What the user interface hands the renderer: rounded panels in pixels with their state's colour, glyph
// quads on the font atlas, in draw order.

#include "platform/ui/Slider.h"
#include "tests/ui/UiFixture.h"

using namespace ui_test;

namespace {

// A canvas designed for 640 x 360 on the 1280 x 720 screen: two pixels per unit. The button "Go" sits
// at (20, 30) units, 100 x 50, in a rust colour with 12-unit corners and a light label; a pill beside it.
class DrawListTest : public UiFixture {
protected:
    void Build() {
        GameObject& canvasObject = MakeCanvas();
        Canvas& canvas = *canvasObject.GetComponent<Canvas>();
        canvas.scaleMode = CanvasScaleMode::ScaleWithScreenSize;
        canvas.referenceResolution = {640, 360};
        // Under everything else: an invisible panel that catches stray touches.
        MakePanel("TouchArea", canvasObject, At({0, 0}, {640, 360}), {0, 0, 0, 0});
        GameObject& go = MakeButton("Go", canvasObject, At({20, 30}, {100, 50}));
        Image& image = *go.GetComponent<Image>();
        image.color = {200, 100, 50, 255};
        image.cornerRadius = 12;
        button = go.GetComponent<Button>();
        GameObject& label = MakeRect("Label", go, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        Text& text = label.AddComponent<Text>();
        text.text = "GO";
        text.fontSize = 20;
        text.color = {250, 250, 240, 255};
        MakePanel("Pill", canvasObject, At({300, 30}, {200, 50})).GetComponent<Image>()->cornerRadius = 80;
    }
    const ScreenQuad& Panel(std::size_t i) {
        std::size_t seen = 0;
        for (const ScreenQuad& q : ui->drawList().quads())
            if (q.texture < 0 && seen++ == i) return q;
        ADD_FAILURE() << "no panel " << i;
        static const ScreenQuad none;
        return none;
    }
    Button* button = nullptr;
};

TEST_F(DrawListTest, AButtonIsARoundedPanelInItsStateColourUnderItsLabel) {
    Start("2 mouse_move 100 100\n3 key_down Mouse0\n4 key_up Mouse0\n5 mouse_move 1000 700\n");
    Build();
    Frame();
    const auto& quads = ui->drawList().quads();
    ASSERT_GE(quads.size(), 4u);  // the button, two glyphs, the pill; nothing for the transparent touch area
    const ScreenQuad& panel = quads[0];
    EXPECT_EQ(panel.min, Vector2(40, 60));
    EXPECT_EQ(panel.max, Vector2(240, 160));
    EXPECT_EQ(panel.cornerRadius, 24.0f);
    EXPECT_EQ(panel.texture, -1);
    EXPECT_EQ(panel.color, Color32(200, 100, 50, 255));
    std::size_t glyphs = 0;
    for (std::size_t i = 1; i < quads.size() && quads[i].texture >= 0; ++i, ++glyphs) {
        EXPECT_EQ(quads[i].texture, ui->atlasTexture());
        EXPECT_EQ(quads[i].color, Color32(250, 250, 240, 255)) << "the label keeps its colour";
        EXPECT_GT(quads[i].min.x, 40.0f);
        EXPECT_LT(quads[i].max.x, 240.0f);
    }
    EXPECT_EQ(glyphs, 2u);
    EXPECT_EQ(Panel(1).cornerRadius, 50.0f) << "corners are at most half the shorter side";
    EXPECT_EQ(ui->drawList().textures()[std::size_t(ui->atlasTexture())].coverage.empty(), false);

    const Color32 highlighted(184, 92, 46, 255), pressed(141, 71, 35, 255), normal(200, 100, 50, 255);
    Frame();  // 1
    Frame();  // 2: the mouse rests on it
    EXPECT_EQ(Panel(0).color, highlighted);
    Frame();  // 3: pressed
    EXPECT_EQ(Panel(0).color, pressed);
    EXPECT_EQ(Panel(1).color, Color32(255, 255, 255, 255)) << "only the pressed button changes";
    Frame();  // 4: released over it, still under the mouse
    EXPECT_EQ(Panel(0).color, highlighted);
    Frame();  // 5: the mouse has left
    EXPECT_EQ(Panel(0).color, normal);
    button->interactable = false;
    Frame();
    EXPECT_EQ(Panel(0).color, Color32(157, 78, 39, 128));
}

TEST_F(DrawListTest, ATouchHeldOnAButtonShowsItPressedUntilItLifts) {
    Start("1 touch_down 4 100 100\n3 touch_up 4\n");
    Build();
    const Color32 pressed(141, 71, 35, 255), normal(200, 100, 50, 255);
    Frame();
    EXPECT_EQ(Panel(0).color, normal);
    Frame();
    EXPECT_EQ(Panel(0).color, pressed);
    Frame();
    EXPECT_EQ(Panel(0).color, pressed);
    Frame();
    EXPECT_EQ(Panel(0).color, normal);
}

TEST_F(DrawListTest, ASliderIsItsTrackWithTheFillUpToItsValue) {
    Start();
    GameObject& canvas = MakeCanvas();
    Slider& slider = MakeRect("Nitro", canvas, At({100, 20}, {400, 30})).AddComponent<Slider>();
    slider.minValue = 10;
    slider.maxValue = 20;
    slider.value = 12.5f;
    slider.cornerRadius = 4;
    Frame();
    const auto& quads = ui->drawList().quads();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].min, Vector2(100, 20));
    EXPECT_EQ(quads[0].max, Vector2(500, 50));
    EXPECT_EQ(quads[0].color, slider.color);
    EXPECT_EQ(quads[1].min, Vector2(100, 20));
    EXPECT_EQ(quads[1].max, Vector2(200, 50));
    EXPECT_EQ(quads[1].color, slider.fillColor);
    EXPECT_EQ(quads[1].cornerRadius, 4.0f);
    slider.value = 10;
    Frame();
    EXPECT_EQ(ui->drawList().quads().size(), 1u) << "an empty fill draws nothing";
}

}  // namespace
