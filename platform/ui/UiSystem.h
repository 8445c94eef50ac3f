#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/input/PointerEventSink.h"
#include "platform/render/ScreenDrawList.h"
#include "platform/scene/EngineSystem.h"
#include "platform/ui/CanvasList.h"
#include "platform/ui/Font.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/UiLayout.h"

namespace platform {

// The user interface of the running scene. At the start of each frame it lays out the canvases and
// turns the mouse, the touches and scripted pointer events into widget events, and marks which
// pointers rest on a widget (Input::IsPointerOverUI); after the late step it draws the canvases into
// its screen draw list, which a renderer shows over the 3D image. Add it after the systems that feed
// Input (the input script, a window's event pump), so that it sees this frame's input.
class UiSystem final : public EngineSystem, public PointerEventSink {
public:
    static constexpr Vector2 kDefaultScreenSize{1280.0f, 720.0f};
    static constexpr std::size_t kReservedQuads = 4096;

    // Bakes the font at once; without it texts draw nothing (one error line says why).
    explicit UiSystem(const std::filesystem::path& fontPath = Font::kDefaultPath);

    // The screen in pixels: the window's size, or kDefaultScreenSize headless. A size that is not
    // finite and positive on both axes is refused with a warning and the last good one stays. While a
    // renderer draws, each frame takes the size of its picture instead.
    void setScreenSize(Vector2 size);
    Vector2 screenSize() const { return screenSize_; }

    // What the last frame drew; the font atlas is texture atlasTexture().
    const ScreenDrawList& drawList() const { return drawList_; }
    int atlasTexture() const { return atlas_; }
    const Font& font() const { return font_; }

    // The scene's canvases laid out now (for tools and tests; valid until the scene changes).
    const UiLayout& Layout(const Scene& scene);
    bool IsPressing(const GameObject& object) const { return router_.IsPressing(object); }
    // The enabled canvases; each joins on enabling, and a new scene is searched once for those enabled
    // before this system existed.
    const std::shared_ptr<CanvasList>& canvasList() const { return canvases_; }

    void OnFrameStart(Engine& engine) override;
    void OnLateUpdate(Engine& engine) override;
    void OnEndOfFrame(Engine& engine) override;
    void OnSceneUnloading(Engine& engine, Scene& scene) override;
    void OnSceneLoaded(Engine& engine, Scene& scene) override;
    void ScriptedPointer(Engine& engine, const InputEvent& event) override;

private:
    void Paint();
    void FindCanvases(const Scene& scene);

    Vector2 screenSize_ = kDefaultScreenSize;
    Font font_;
    ScreenDrawList drawList_;
    int atlas_ = -1;
    std::shared_ptr<CanvasList> canvases_ = std::make_shared<CanvasList>();
    std::vector<Canvas*> found_;
    bool searchScene_ = true;
    UiLayout layout_;
    PointerRouter router_;
};

}  // namespace platform
