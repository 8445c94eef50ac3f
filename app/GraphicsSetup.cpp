#include "app/GraphicsSetup.h"

#include <memory>

#include "platform/render/HeadlessSurface.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/render/WindowEventPump.h"
#include "platform/scene/Engine.h"

namespace GraphicsSetup {

namespace {

bool AddRenderer(std::unique_ptr<platform::RenderSurface> surface, platform::Engine& engine, std::string& error) {
    std::unique_ptr<platform::Renderer> renderer = platform::Renderer::Create(std::move(surface), error);
    if (!renderer) return false;
    engine.AddSystem(std::move(renderer));
    return true;
}

}  // namespace

bool Add(const RunOptions& options, platform::Engine& engine, std::string& error) {
    if (!options.headless) {
        std::unique_ptr<platform::Window> window = platform::Window::Open(platform::WindowSettings{}, &engine, error);
        if (!window) return false;
        // First among the systems, so that the window sees the events before the frame uses them.
        engine.AddSystem(std::make_unique<platform::WindowEventPump>(*window));
        return AddRenderer(std::move(window), engine, error);
    }
    if (options.screenshot.empty()) return true;
    auto surface = platform::HeadlessSurface::Open(platform::HeadlessSurface::kDefaultWidth,
                                                   platform::HeadlessSurface::kDefaultHeight, error);
    if (!surface) {
        error = "--screenshot: " + error;
        return false;
    }
    return AddRenderer(std::move(surface), engine, error);
}

}  // namespace GraphicsSetup
