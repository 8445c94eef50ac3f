// Texts as glyph quads on the baked atlas: advances and baseline, alignment, lines, characters outside
// the font, and a readout rewritten every frame without allocating.

#include <algorithm>

#include "bench/AllocationCounter.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextLayout.h"
#include "tests/ui/UiFixture.h"

using namespace ui_test;

namespace {

// Reads text back as the quads a frame leaves in the draw list and compares them with metrics from
// the same font. The fixture tests put texts on one canvas whose units are pixels, run a frame,
// and pick out the quads that use the atlas texture. A change to a text shows up only after the
// next frame, so every reading follows one. The last test needs no engine: it loads a font
// directly and hands it to the layout.
struct Extent {
    // The bounds start inverted so that the first quad replaces all four. With no quads they stay
    // that way, left at 1e9 and right at -1e9, which fails the alignment checks instead of passing
    // as an empty box.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
};

class TextTest : public UiFixture {
protected:
    // Start creates the user interface, so nothing may touch the font or atlas before it. A fatal
    // failure here keeps the test body from running, so the bodies can dereference what Find
    // returns for ordinary letters.
    void SetUp() override {
        UiFixture::SetUp();
        Start();
        ASSERT_TRUE(ui->font().loaded()) << "DejaVu Sans comes with fonts-dejavu-core";
        canvas = &MakeCanvas();
    }
    // The rectangle is given by its corners and turned into a position and size for At. The
    // counter gives each text object its own name.
    Text& MakeText(const std::string& content, ScreenRect rect, TextAlignment alignment = TextAlignment::TopLeft,
                   float size = 24) {
        Text& t = MakeRect("Text" + std::to_string(++count), *canvas, At(rect.min, rect.size())).AddComponent<Text>();
        t.text = content;
        t.fontSize = size;
        t.alignment = alignment;
        return t;
    }
    // The glyph quads of the last frame.
    std::vector<ScreenQuad> Glyphs() {
        // Panels carry texture -1 and drop out here. The quads are copied in draw order, so a
        // result stays valid after later frames.
        std::vector<ScreenQuad> out;
        for (const ScreenQuad& q : ui->drawList().quads())
            if (q.texture == ui->atlasTexture()) out.push_back(q);
        return out;
    }
    static Extent Of(const std::vector<ScreenQuad>& quads) {
        Extent e;
        for (const ScreenQuad& q : quads) {
            e.left = std::min(e.left, q.min.x);
            e.right = std::max(e.right, q.max.x);
            e.bottom = std::min(e.bottom, q.min.y);
            e.top = std::max(e.top, q.max.y);
        }
        return e;
    }
    const Font& font() { return ui->font(); }

    GameObject* canvas = nullptr;
    int count = 0;
};

TEST_F(TextTest, GlyphsAdvanceAlongTheBaselineAtTheirSize) {
    const ScreenRect rect{{100, 100}, {500, 200}};
    MakeText("HHg", rect);
    Frame();
    const std::vector<ScreenQuad> q = Glyphs();
    ASSERT_EQ(q.size(), 3u);
    // Glyph metrics are in pixels at the baked height, so each one is scaled to the text's size of
    // 24.
    const float scale = 24.0f / font().bakeHeight();
    const Glyph& h = *font().Find(U'H');
    // Y grows upwards, so the first baseline lies one ascent below the rectangle's top edge.
    const float baseline = rect.max.y - font().ascent() * scale;
    EXPECT_NEAR(q[0].min.x, rect.min.x + h.boxMin.x * scale, 1e-3f);
    // Both glyphs are H, so their box offsets cancel and only the advance and kerning remain.
    EXPECT_NEAR(q[1].min.x - q[0].min.x, (h.advance + font().Kerning(U'H', U'H')) * scale, 1e-3f);
    EXPECT_GT(h.advance * scale, 10.0f) << "a capital is wider than a third of its size";
    EXPECT_NEAR(q[0].min.y, baseline, 1.0f) << "H stands on the baseline";
    EXPECT_LT(q[2].min.y, baseline - 0.15f * 24.0f) << "g hangs below it";
    EXPECT_EQ(q[0].uvMin, h.uvMin);
    EXPECT_EQ(q[0].uvMax, h.uvMax);
    EXPECT_GT(q[0].uvMax.x, q[0].uvMin.x);
    EXPECT_GT(q[0].uvMax.y, q[0].uvMin.y) << "the atlas keeps its bottom row first, as the screen";
}

TEST_F(TextTest, AlignmentPlacesTheBlockInItsRectangle) {
    const ScreenRect rect{{100, 100}, {600, 300}};
    const float size = 40;
    const struct {
        TextAlignment alignment;
        int horizontal;  // -1 left, 0 centre, 1 right
        int vertical;    // -1 bottom, 0 middle, 1 top
    } cases[] = {
        {TextAlignment::TopLeft, -1, 1},     {TextAlignment::Top, 0, 1},     {TextAlignment::TopRight, 1, 1},
        {TextAlignment::Left, -1, 0},        {TextAlignment::Center, 0, 0},  {TextAlignment::Right, 1, 0},
        {TextAlignment::BottomLeft, -1, -1}, {TextAlignment::Bottom, 0, -1}, {TextAlignment::BottomRight, 1, -1},
    };
    // One text is realigned for all nine cases, so each frame holds the glyphs of a single
    // alignment.
    Text& text = MakeText("Mph", rect, TextAlignment::TopLeft, size);
    for (const auto& c : cases) {
        text.alignment = c.alignment;
        Frame();
        const Extent e = Of(Glyphs());
        SCOPED_TRACE(int(c.alignment));
        // Ink sits a few pixels inside the pen's box; the block spans ascent to descent.
        const float x = c.horizontal < 0   ? e.left - rect.min.x
                        : c.horizontal > 0 ? e.right - rect.max.x
                                           : (e.left + e.right) * 0.5f - rect.center().x;
        // The tolerance is 0.25 * 40 = 10 pixels, because the ink of these letters need not fill
        // the block from ascent to descent.
        const float y = c.vertical < 0   ? e.bottom - rect.min.y
                        : c.vertical > 0 ? e.top - rect.max.y
                                         : (e.top + e.bottom) * 0.5f - rect.center().y;
        EXPECT_NEAR(x, 0.0f, 5.0f);
        EXPECT_NEAR(y, 0.0f, 0.25f * size);
        EXPECT_LE(e.top, rect.max.y);
        EXPECT_GE(e.bottom, rect.min.y);
    }
}

TEST_F(TextTest, LinesBreakAtNewlinesOneLineHeightApart) {
    MakeText("AB\nA", {{0, 0}, {400, 400}});
    Frame();
    const std::vector<ScreenQuad> q = Glyphs();
    // The newline draws no quad, so q[2] is the second A. It is the same glyph as q[0], which
    // makes their difference exactly the line offset.
    ASSERT_EQ(q.size(), 3u);
    const float scale = 24.0f / font().bakeHeight();
    EXPECT_EQ(q[2].min.x, q[0].min.x);
    EXPECT_NEAR(q[0].min.y - q[2].min.y, font().lineHeight() * scale, 1e-3f);
}

TEST_F(TextTest, CharactersOutsideTheFontDrawAsAQuestionMark) {
    const ScreenRect rect{{0, 0}, {400, 100}};
    MakeText("?", rect);
    MakeText("\xE2\x82\xAC", rect);  // the euro sign, beyond Latin-1
    MakeText("\xFF", rect);          // not UTF-8 at all
    MakeText("\xC3\xA9", rect);      // é is in the atlas
    Frame();
    const std::vector<ScreenQuad> q = Glyphs();
    ASSERT_EQ(q.size(), 4u);
    // Quads follow the order in which the texts were made, and equal atlas coordinates mean the
    // same glyph was drawn.
    EXPECT_EQ(q[1].uvMin, q[0].uvMin);
    EXPECT_EQ(q[2].uvMin, q[0].uvMin);
    EXPECT_NE(q[3].uvMin, q[0].uvMin);
}

// A text set by code past the bound a file may give: only that many glyphs are laid out, on every line.
TEST_F(TextTest, ATextBeyondTheBoundLaysOutOnlyTheBound) {
    // The first line alone uses up the bound. A count that restarted at the newline would add the
    // second line's glyphs and fail.
    MakeText(std::string(TextLayout::kMaxGlyphs, 'x') + "\n" + std::string(1000, 'y'), {{0, 0}, {400, 100}});
    Frame();
    EXPECT_EQ(Glyphs().size(), TextLayout::kMaxGlyphs);
}

TEST_F(TextTest, AReadoutRewrittenEveryFrameAtTheSameLengthAllocatesNothing) {
    Text& speed = MakeText("57 Mph", {{540, 20}, {740, 80}}, TextAlignment::Bottom, 48);
    // These frames run before counting starts, so allocations made while first laying out the text
    // are not charged to the rewrites.
    Frames(3);
    const std::size_t glyphs = Glyphs().size();
    std::uint64_t allocations = 0;
    {
        bench::AllocationScope scope;
        for (int mph = 58; mph < 99; ++mph) {
            // The digits sit in a stack array so the test itself allocates nothing. Speeds run
            // from 58 to 98, always two digits, which keeps the length at six characters.
            char digits[] = {char('0' + mph / 10), char('0' + mph % 10), ' ', 'M', 'p', 'h', '\0'};
            speed.SetText(digits);
            Frame();
        }
        allocations = scope.count();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(speed.text, "98 Mph");
    EXPECT_EQ(Glyphs().size(), glyphs);
}

TEST(FontTest, AMissingOrBrokenFileLeavesTheFontEmptyWithAReason) {
    platform::Font font;
    std::string error;
    EXPECT_FALSE(font.Load("/nonexistent/font.ttf", 48, error));
    EXPECT_NE(error.find("no such font file"), std::string::npos) << error;
    // This source file exists but is no font, so loading gets past the missing-file error and
    // fails on the format instead.
    EXPECT_FALSE(font.Load(PELMORA_SOURCE_DIR "/tests/ui/TextTest.cpp", 48, error));
    EXPECT_NE(error.find("not a TrueType font"), std::string::npos) << error;
    EXPECT_FALSE(font.loaded());
    EXPECT_EQ(font.Find(U'A'), nullptr);
    platform::ScreenDrawList list;
    // Emitting with a font that never loaded must add nothing to the list.
    platform::TextLayout::Emit(font, 0, "A", {{0, 0}, {100, 100}}, 24, {255, 255, 255, 255},
                               platform::TextAlignment::Center, list);
    EXPECT_TRUE(list.quads().empty());
}

}  // namespace
