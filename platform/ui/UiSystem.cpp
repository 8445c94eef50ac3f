/*
 * Drives the user interface through a frame. OnFrameStart settles the screen size, lays out the
 * scene and lets the router poll the pointers against that layout; OnLateUpdate lays out again,
 * since objects may have changed in between, and paints the result. Paint reads whatever layout
 * was built last, so it must follow Layout directly. OnEndOfFrame drops the layout but leaves the
 * painted quads for the renderer.
 */
#include "platform/ui/UiSystem.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/input/InputEvent.h"
#include "platform/render/RenderBackend.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiPainter.h"

namespace platform {

namespace {
constexpr std::size_t kReservedNodes = 1024;
constexpr Color32 kWhite{255, 255, 255, 255};
}  // namespace

UiSystem::UiSystem(const std::filesystem::path& fontPath) {
    std::string error;
    if (!font_.Load(fontPath, Font::kDefaultBakeHeight, error))
        Log::Error("user interface: " + error + "; texts are not drawn");
    atlas_ = drawList_.AddTexture(font_.TakeAtlas());
    drawList_.Reserve(kReservedQuads);
    layout_.Reserve(kReservedNodes);
}

void UiSystem::setScreenSize(Vector2 size) {
    // Written as a negated "all good" test so that NaN, which fails every comparison, is refused
    // as well.
    if (!(std::isfinite(size.x) && std::isfinite(size.y) && size.x > 0.0f && size.y > 0.0f)) {
        Log::WarningF("user interface: a screen of %g x %g pixels is refused; it stays %g x %g", double(size.x),
                      double(size.y), double(screenSize_.x), double(screenSize_.y));
        return;
    }
    screenSize_ = size;
}

const UiLayout& UiSystem::Layout(const Scene& scene) {
    // The search runs at most once per loaded scene, and only when a layout is first asked for.
    if (searchScene_) FindCanvases(scene);
    layout_.Build(scene, canvases_->items(), screenSize_);
    return layout_;
}

void UiSystem::FindCanvases(const Scene& scene) {
    found_.clear();
    scene.FindObjectsOfType<Canvas>(found_);
    for (Canvas* c : found_)
        if (c->isActiveAndEnabled()) c->Join(canvases_);
    searchScene_ = false;
}

void UiSystem::OnFrameStart(Engine& engine) {
    // With a renderer the screen is the picture it draws (a window may be resized at any moment).
    if (const RenderBackend* r = engine.GetSystem<RenderBackend>(); r && r->screenWidth() > 0 && r->screenHeight() > 0)
        screenSize_ = {float(r->screenWidth()), float(r->screenHeight())};
    router_.Poll(Layout(engine.scene()));
}

void UiSystem::ScriptedPointer(Engine& engine, const InputEvent& event) {
    const Scene& scene = engine.scene();
    // Laid out afresh for each event, because an earlier event may have changed the scene.
    const UiLayout& layout = Layout(scene);
    switch (event.type) {
        case InputEventType::PointerDown: router_.ScriptedDown(scene, layout, event); break;
        case InputEventType::PointerUp: router_.ScriptedUp(scene, layout, event); break;
        case InputEventType::Click: router_.ScriptedClick(scene, layout, event); break;
        default: break;
    }
}

void UiSystem::OnLateUpdate(Engine& engine) {
    Layout(engine.scene());
    Paint();
}

// The layout points at components that the end of the frame may free.
void UiSystem::OnEndOfFrame(Engine&) { layout_.Clear(); }

void UiSystem::OnSceneLoaded(Engine&, Scene&) { searchScene_ = true; }

// The router and the layout refer to objects of the scene that is going away, and the draw list
// still holds its picture.
void UiSystem::OnSceneUnloading(Engine&, Scene&) {
    router_.Clear();
    layout_.Clear();
    drawList_.Clear();
}

void UiSystem::Paint() {
    drawList_.Clear();
    UiPainter painter(drawList_, font_, atlas_);
    const GameObject* hovered = router_.MouseOver(layout_);
    for (const UiNode& n : layout_.nodes()) {
        if (!n.graphic || !n.graphic->isActiveAndEnabled()) continue;
        Color32 tint = kWhite;
        // A disabled button no longer tints, so its graphic is drawn with plain white.
        if (n.button && n.button->isActiveAndEnabled())
            tint = n.button->StateColor(router_.IsPressing(*n.object), hovered == n.object);
        n.graphic->Draw(painter, n.rect, n.scale, tint);
    }
}

}  // namespace platform
