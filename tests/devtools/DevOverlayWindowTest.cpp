// The developer overlay in a real window under a virtual X server, driven by xdotool like a developer:
// F1 shows and hides it over the picture, and a float typed into the inspector reaches the component.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <SDL.h>

#include "app/GraphicsSetup.h"
#include "platform/devtools/DevOverlay.h"
#include "platform/input/EventPump.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/scene/Engine.h"

using namespace platform;

namespace {

// Takes what the inspector gives it and says what the game saw.
class GainProbe final : public Behaviour {
public:
    float gain = 1.0f;
    float seenGain = 0.0f;
    bool sawFour = false;
    void Update() override {
        seenGain = gain;
        sawFour = sawFour || Input::GetKeyDown(KeyCode::Alpha4);
    }
    static void Reflect(TypeBuilder<GainProbe>& t) {
        t.Field("gain", &GainProbe::gain).State("seenGain", &GainProbe::seenGain);
    }
};

bool Xdo(const std::string& args) { return std::system(("xdotool " + args + " >/dev/null 2>&1").c_str()) == 0; }

// pelmora's own window, renderer, input and overlay, wired as a windowed run wires them.
struct OverlayRun {
    Engine engine;
    Window* window = nullptr;
    Renderer* renderer = nullptr;
    DevOverlay* overlay = nullptr;
    GainProbe* probe = nullptr;
    int x = 0, y = 0;  // the window's place on the screen

    bool Open(std::string& error) {
        RunOptions options;
        if (!GraphicsSetup::Open(options, engine, error)) return false;
        engine.AddSystem(std::make_unique<InputSystem>());
        engine.AddSystem(std::make_unique<EventPump>());
        GraphicsSetup::Connect(engine);
        renderer = engine.GetSystem<Renderer>();
        window = dynamic_cast<Window*>(&renderer->surface());
        overlay = engine.GetSystem<DevOverlay>();
        if (!overlay) {
            error = "no overlay";
            return false;
        }
        window->GetPosition(x, y);
        Camera& camera = engine.scene().CreateGameObject("Main Camera").AddComponent<Camera>();
        camera.clearFlags = CameraClearFlags::SolidColor;
        camera.backgroundColor = {200, 220, 250, 255};
        probe = &engine.scene().CreateGameObject("Probe").AddComponent<GainProbe>();
        return true;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Frame(1.0f / 60.0f);
            SDL_Delay(5);
        }
    }
    template <typename Done> bool FramesUntil(Done done) {
        for (int i = 0; i < 200 && !done(); ++i) Frames(1);
        return done();
    }
    std::vector<std::uint8_t> Picture() {
        const int w = renderer->screenWidth(), h = renderer->screenHeight();
        std::vector<std::uint8_t> rgb(std::size_t(w) * std::size_t(h) * 3);
        EXPECT_TRUE(renderer->ReadPixels(nullptr, 0, 0, w, h, rgb.data(), w * 3));
        return rgb;
    }
    // The share of pixels in a rectangle (window pixels from the top-left) that differ between two pictures.
    double ShareChanged(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int x0, int y0, int x1,
                        int y1) {
        const int w = renderer->screenWidth(), h = renderer->screenHeight();
        int changed = 0, all = 0;
        for (int row = y0; row < y1; ++row)
            for (int col = x0; col < x1; ++col) {
                const std::size_t at = (std::size_t(h - 1 - row) * std::size_t(w) + std::size_t(col)) * 3;
                changed +=
                    std::abs(a[at] - b[at]) + std::abs(a[at + 1] - b[at + 1]) + std::abs(a[at + 2] - b[at + 2]) > 30;
                ++all;
            }
        return double(changed) / double(all);
    }
    std::string At(float px, float py) const { return std::to_string(x + int(px)) + " " + std::to_string(y + int(py)); }
};

class DevOverlayWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        TypeRegistry::Global().Register<GainProbe>("Test.GainProbe");
        if (!Xdo("version")) GTEST_SKIP() << "xdotool is not installed";
        std::string error;
        if (!run_.Open(error)) GTEST_SKIP() << error;
        run_.Frames(3);
    }
    OverlayRun run_;
};

TEST_F(DevOverlayWindowTest, F1ShowsTheOverlayOverThePictureAndHidesIt) {
    const std::vector<std::uint8_t> before = run_.Picture();
    EXPECT_FALSE(run_.overlay->visible());
    ASSERT_TRUE(Xdo("mousemove " + run_.At(640, 600) + " key F1"));
    ASSERT_TRUE(run_.FramesUntil([&] { return run_.overlay->visible(); }));
    run_.Frames(2);
    const std::vector<std::uint8_t> shown = run_.Picture();
    // The scene tree's panel covers the top-left corner; the bottom right stays the game's.
    EXPECT_GT(run_.ShareChanged(before, shown, 20, 40, 250, 340), 0.9);
    EXPECT_EQ(run_.ShareChanged(before, shown, 900, 500, 1270, 710), 0.0);

    ASSERT_TRUE(Xdo("key F1"));
    ASSERT_TRUE(run_.FramesUntil([&] { return !run_.overlay->visible(); }));
    run_.Frames(2);
    EXPECT_EQ(run_.ShareChanged(before, run_.Picture(), 0, 0, 1280, 720), 0.0);
}

TEST_F(DevOverlayWindowTest, AFloatTypedIntoTheInspectorReachesTheComponentAndNotTheGame) {
    run_.overlay->setVisible(true);
    run_.overlay->Select(*run_.probe);
    run_.Frames(3);
    ComponentFields& inspector = run_.overlay->inspector().inspector();
    const int row = inspector.Find("Test.GainProbe.gain");
    ASSERT_GE(row, 0);
    FieldsPanel::Rect field;
    ASSERT_TRUE(run_.overlay->inspector().RowRect(row, field));

    ASSERT_TRUE(Xdo("mousemove " + run_.At((field.x0 + field.x1) / 2, (field.y0 + field.y1) / 2) + " click 1"));
    run_.Frames(5);
    // The field has the keyboard now, and the inspector the mouse.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_W;
    EXPECT_TRUE(run_.overlay->HandleEvent(key));
    key.type = SDL_KEYUP;
    EXPECT_FALSE(run_.overlay->HandleEvent(key)) << "releases always go on to the game";
    SDL_Event wheel{};  // a wheel event of no notches: the field stays as it is
    wheel.type = SDL_MOUSEWHEEL;
    EXPECT_TRUE(run_.overlay->HandleEvent(wheel));

    ASSERT_TRUE(Xdo("type --delay 40 42.5"));
    run_.Frames(5);
    EXPECT_EQ(run_.probe->gain, 1.0f) << "nothing lands before Enter";
    ASSERT_TRUE(Xdo("key Return"));
    ASSERT_TRUE(run_.FramesUntil([&] { return run_.probe->seenGain == 42.5f; })) << run_.probe->seenGain;
    EXPECT_EQ(run_.probe->gain, 42.5f);
    EXPECT_TRUE(run_.overlay->inspector().status().empty()) << run_.overlay->inspector().status();
    EXPECT_FALSE(run_.probe->sawFour) << "the keys typed into the field never reached the game";

    // Away from its panels the overlay leaves the mouse to the game; hidden, it leaves it everything.
    ASSERT_TRUE(Xdo("mousemove " + run_.At(1100, 650)));
    run_.Frames(3);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    EXPECT_FALSE(run_.overlay->HandleEvent(press));
    run_.overlay->setVisible(false);
    ASSERT_TRUE(Xdo("key 4"));
    ASSERT_TRUE(run_.FramesUntil([&] { return run_.probe->sawFour; }));
}

}  // namespace
