// The real window, under a virtual X server: what it shows, how it answers its keys and its size, and
// that an offscreen picture of the same scene is the same picture.

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <memory>

#include <SDL.h>

#include "platform/render/HeadlessSurface.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture2D.h"
#include "platform/render/Window.h"
#include "platform/render/WindowEventPump.h"
#include "platform/scene/Engine.h"
#include "tests/render/support/OffscreenFixture.h"
#include "tests/render/support/ShowcaseProbes.h"
#include "tests/render/support/ShowcaseScene.h"

using namespace platform;
using namespace render_test;

namespace {

// An engine with the window, its event pump and the renderer.
struct Windowed {
    Engine engine;
    // Not owned: the window passes to the renderer, and the renderer to the engine, so both
    // pointers are good only while the engine lives.
    platform::Window* window = nullptr;
    Renderer* renderer = nullptr;

    // Returns false with the reason in error, which the tests use as their skip message. The raw
    // window pointer is taken first, because opened is empty once moved into the renderer, and the
    // event pump needs the window too.
    bool Open(std::string& error) {
        auto opened = platform::Window::Open(WindowSettings{}, &engine, error);
        if (!opened) return false;
        window = opened.get();
        engine.AddSystem(std::make_unique<WindowEventPump>(*window));
        auto made = Renderer::Create(std::move(opened), error);
        if (!made) return false;
        renderer = &engine.AddSystem(std::move(made));
        return true;
    }
};

// What the X server shows of a rectangle of its screen, rows from the bottom like our pictures.
Texture2D ScreenOfTheServer(int x, int y, int width, int height) {
    Texture2D picture(width, height);
    // A null name means the display in the DISPLAY variable. If it can't be opened, the picture
    // comes back at the requested size with nothing copied into it.
    Display* display = XOpenDisplay(nullptr);
    if (!display) return picture;
    XSync(display, False);
    // Reads the root window, so x and y are screen coordinates and the result is what is visible
    // there, not the window's own buffer.
    XImage* image =
        XGetImage(display, DefaultRootWindow(display), x, y, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    if (image) {
        for (int row = 0; row < height; ++row)
            for (int col = 0; col < width; ++col) {
                // X counts rows from the top, so with a height of 720 row 0 is stored at 719. The
                // masks expect red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7: 0x204060
                // gives 32, 64, 96.
                const unsigned long p = XGetPixel(image, col, row);
                picture.SetPixel(
                    col, height - 1 - row,
                    {std::uint8_t((p >> 16) & 0xFF), std::uint8_t((p >> 8) & 0xFF), std::uint8_t(p & 0xFF), 255});
            }
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return picture;
}

// Zeroing the event leaves its repeat count at 0, which marks a fresh press rather than a held
// key.
SDL_Event Key(SDL_EventType type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    return e;
}

TEST(WindowCaptureTest, TheWindowShowsTheShowcaseAndAnOffscreenPictureOfItIsTheSame) {
    // Declared outside the block so that the picture outlives the window. The block ends the first
    // engine before the second is made, as CaptureScreen takes no engine to tell them apart.
    Texture2D inWindow(0, 0);
    {
        Windowed w;
        std::string error;
        if (!w.Open(error)) GTEST_SKIP() << error;
        Showcase scene;
        scene.Build(w.engine);
        w.renderer->AddScreenLayer(&scene.buttons);
        scene.Run(w.engine);
        inWindow = CaptureScreen();
        KeepPicture(inWindow, "window-showcase");
        ExpectShowcaseLooksRight(inWindow, scene);

        // The window on the screen holds the same picture.
        int x = 0, y = 0;
        w.window->GetPosition(x, y);
        const Texture2D shown = ScreenOfTheServer(x, y, inWindow.width(), inWindow.height());
        // A pixel counts as off when some channel differs by more than 2. At 1280x720 fewer than
        // 922 of the 921600 pixels may be.
        const PictureDifference d = Compare(shown, inWindow, 2);
        EXPECT_LT(d.shareOff, 0.001) << "mean difference " << d.mean;
    }
    std::string error;
    auto surface = HeadlessSurface::Open(1280, 720, error);
    if (!surface) GTEST_SKIP() << error;
    Engine engine;
    auto renderer = Renderer::Create(std::move(surface), error);
    ASSERT_TRUE(renderer) << error;
    Renderer& r = engine.AddSystem(std::move(renderer));
    Showcase scene;
    scene.Build(engine);
    r.AddScreenLayer(&scene.buttons);
    scene.Run(engine);
    const Texture2D offscreen = CaptureScreen();
    // The sizes must agree before pixels can be compared one to one.
    ASSERT_EQ(offscreen.width(), inWindow.width());
    ASSERT_EQ(offscreen.height(), inWindow.height());
    // Looser than the check against the server, since these are two separate renderings: channels
    // may differ by 6, and up to 4607 pixels by more.
    const PictureDifference d = Compare(offscreen, inWindow, 6);
    EXPECT_LT(d.mean, 1.0);
    EXPECT_LT(d.shareOff, 0.005);
}

TEST(WindowCaptureTest, TheWindowTakesItsKeysResizesAndQuits) {
    Windowed w;
    std::string error;
    if (!w.Open(error)) GTEST_SKIP() << error;
    w.engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(Screen::width(), 1280);

    // HandleEvent returns true when the window has used the event up and false when it should
    // travel on.
    EXPECT_FALSE(w.window->HandleEvent(Key(SDL_KEYDOWN, SDLK_w))) << "other keys go on to the input";
    EXPECT_TRUE(w.window->HandleEvent(Key(SDL_KEYDOWN, SDLK_F11)));
    EXPECT_TRUE(w.window->fullscreen());
    SDL_Event repeat = Key(SDL_KEYDOWN, SDLK_F11);
    repeat.key.repeat = 1;
    EXPECT_TRUE(w.window->HandleEvent(repeat));
    EXPECT_TRUE(w.window->fullscreen()) << "a held key toggles once";
    // The release is consumed but must not toggle. If it did, the next press would turn fullscreen
    // on again and the check after it would fail.
    EXPECT_TRUE(w.window->HandleEvent(Key(SDL_KEYUP, SDLK_F11)));
    w.window->HandleEvent(Key(SDL_KEYDOWN, SDLK_F11));
    EXPECT_FALSE(w.window->fullscreen());

    // Done after leaving fullscreen, so that the size applies to an ordinary window. The change
    // may take some frames to arrive, so the loop allows up to five and stops at the first that
    // shows it.
    w.window->SetSize(800, 600);
    for (int i = 0; i < 5 && Screen::width() != 800; ++i) w.engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::height(), 600);
    EXPECT_EQ(CaptureScreen().width(), 800) << "the picture follows the window";

    EXPECT_FALSE(w.engine.quitRequested());
    EXPECT_FALSE(w.window->HandleEvent(Key(SDL_KEYDOWN, SDLK_ESCAPE))) << "Escape is the game's, to step back";
    EXPECT_FALSE(w.engine.quitRequested());
    // Closing is a window event with its own subtype, so both fields have to be set. The event is
    // handed over directly, without passing through SDL's queue, and the request is then read from
    // the window itself.
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    EXPECT_TRUE(w.window->HandleEvent(close));
    EXPECT_TRUE(w.window->quitRequested());
}

}  // namespace
