#include "app/GraphicsSetup.h"

#include <memory>

#include "app/OverlaySetup.h"
#include "platform/input/EventPump.h"
#include "platform/render/HeadlessSurface.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/render/WindowEventPump.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiSystem.h"

namespace GraphicsSetup {

namespace {

// The screen's image is made before the run, so that a size the driver cannot draw is refused at once.
bool AddRenderer(std::unique_ptr<platform::RenderSurface> surface, const RunOptions& options, platform::Engine& engine,
                 std::string& error) {
    std::unique_ptr<platform::Renderer> renderer = platform::Renderer::Create(std::move(surface), error);
    if (!renderer) return false;
    if (!renderer->PrepareScreen(error)) {
        if (options.screenSize)
            error = "--screen-size " + std::to_string(options.screenSize->first) + "x" +
                    std::to_string(options.screenSize->second) + ": " + error;
        return false;
    }
    engine.AddSystem(std::move(renderer));
    return true;
}

}  // namespace

bool Open(const RunOptions& options, platform::Engine& engine, std::string& error) {
    const int width = options.screenSize ? options.screenSize->first : platform::HeadlessSurface::kDefaultWidth;
    const int height = options.screenSize ? options.screenSize->second : platform::HeadlessSurface::kDefaultHeight;
    if (!options.headless) {
        platform::WindowSettings settings;
        settings.width = width;
        settings.height = height;
        std::unique_ptr<platform::Window> window = platform::Window::Open(settings, &engine, error);
        if (!window) return false;
        return AddRenderer(std::move(window), options, engine, error);
    }
    if (options.screenshot.empty()) return true;
    auto surface = platform::HeadlessSurface::Open(width, height, error);
    if (!surface) {
        error = "--screenshot: " + error;
        return false;
    }
    return AddRenderer(std::move(surface), options, engine, error);
}

void Connect(platform::Engine& engine, bool showOverlay) {
    platform::Renderer* renderer = engine.GetSystem<platform::Renderer>();
    if (!renderer) return;
    if (const platform::UiSystem* ui = engine.GetSystem<platform::UiSystem>())
        renderer->AddScreenLayer(&ui->drawList());
    auto* window = dynamic_cast<platform::Window*>(&renderer->surface());
    if (!window) return;
    const OverlaySetup::EventFilter overlay = OverlaySetup::Add(engine, *window, *renderer, showOverlay);
    // The input's pump reads the window system's events; without it the window reads its own. The
    // overlay sees them first, so that a key typed into one of its fields (Escape too) stays there.
    if (platform::EventPump* pump = engine.GetSystem<platform::EventPump>())
        pump->SetWindowHandler([window, overlay](const SDL_Event& event) {
            return (overlay && overlay(event)) || window->HandleEvent(event);
        });
    else
        engine.AddSystem(std::make_unique<platform::WindowEventPump>(*window));
}

}  // namespace GraphicsSetup
