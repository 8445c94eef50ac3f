#pragma once

#include <array>
#include <bitset>
#include <memory>
#include <string>

#include "platform/devtools/FieldsPanel.h"
#include "platform/devtools/LivePlots.h"
#include "platform/devtools/PlotPanel.h"
#include "platform/devtools/SceneTreePanel.h"
#include "platform/render/RenderOverlay.h"
#include "platform/scene/EngineSystem.h"

struct ImGuiContext;
struct SDL_Window;
union SDL_Event;

namespace platform {

class Renderer;
class Window;

// The developer overlay of a window, shown and hidden with F1: the scene tree, an inspector of the
// selected object's reflected fields and live plots of chosen numbers. It is built after the late step
// (so edits land where a component's own late update would) and drawn over the whole picture. While
// shown, it takes the mouse and keyboard events its windows want; the game does not see those. Only a
// window has one; headless runs never start the library it draws with.
class DevOverlay final : public EngineSystem, public RenderOverlay {
public:
    // nullptr, with a one-line reason, when the window's context cannot draw it (OpenGL ES) or the
    // library does not start. Adds itself to the renderer's overlays; add the overlay to the engine
    // after the renderer, so that it goes first.
    static std::unique_ptr<DevOverlay> Create(Window& window, Renderer& renderer, std::string& error);
    ~DevOverlay() override;
    DevOverlay(const DevOverlay&) = delete;
    DevOverlay& operator=(const DevOverlay&) = delete;

    bool visible() const { return visible_; }
    void setVisible(bool on) { visible_ = on; }

    // F1 toggles the overlay. While it is shown every event also reaches its widgets; true (the game
    // does not see it) for the key and text events while a widget has the keyboard and for the mouse
    // events over its windows. Releases always go on, so the game never keeps a key held that it saw
    // pressed. Window events are never taken.
    bool HandleEvent(const SDL_Event& event);

    // Selects the component's object in the tree and shows the component in the inspector.
    void Select(Component& component);
    FieldsPanel& inspector() { return inspector_; }
    LivePlots& plots() { return plots_; }

    void OnLateUpdate(Engine& engine) override;
    void OnSceneUnloading(Engine& engine, Scene& scene) override;
    void OnSceneLoaded(Engine& engine, Scene& scene) override;
    void DrawOverlay(int width, int height) override;

private:
    DevOverlay(SDL_Window* window, Renderer& renderer, ImGuiContext* context);
    bool Captures(const SDL_Event& event) const;
    // The library reads keys as held or not at the start of its frame, so a tap whose press and release
    // both come before it would be lost: such a release waits until that frame has seen the press.
    bool DeferRelease(const SDL_Event& event);
    void FeedDeferred();
    // The pointer where the window's own events put it, as the game reads it: the back end's
    // system-wide query can lag behind moves no device made (xdotool, remote desktops).
    void UseWindowPointer();

    SDL_Window* window_;
    Renderer& renderer_;
    ImGuiContext* context_ = nullptr;
    bool visible_ = false;
    bool built_ = false;  // a frame of widgets waits to be drawn
    static constexpr std::size_t kMaxDeferred = 16;
    static constexpr std::size_t kScancodes = 512;
    std::bitset<kScancodes> pressedSinceFrame_;
    std::array<int, kMaxDeferred> deferred_{};  // scancodes of releases held back
    std::size_t deferredCount_ = 0;
    SceneTreePanel tree_;
    FieldsPanel inspector_;
    PlotPanel plotPanel_;
    LivePlots plots_;
};

}  // namespace platform
