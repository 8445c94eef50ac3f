#pragma once

#include <memory>

#include "platform/core/Vector2.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/CanvasScaleMode.h"

namespace platform {

template <typename T> class TypeBuilder;
class Camera;
class CanvasList;

// The root of a screen-space user interface: its object covers the whole screen and the widgets below
// it are placed by their UiRect in canvas units. Canvases draw in sortOrder (then creation order) over
// the 3D image; a canvas inside another canvas is part of the outer one.
class Canvas final : public Behaviour {
public:
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    // Pixels per unit in ConstantPixelSize mode.
    float scaleFactor = 1.0f;
    // The screen the layout was designed for, in ScaleWithScreenSize mode.
    Vector2 referenceResolution{1280.0f, 720.0f};
    // 0 follows the screen's width, 1 its height; between them a blend in log space, so that 0.5 on a
    // screen twice as wide and as high as the reference scales by 2.
    float matchWidthOrHeight = 1.0f;
    int sortOrder = 0;
    // The camera the canvas belongs to, for components that follow the one showing the world; a
    // screen-space canvas draws the same without it. May be empty.
    Camera* worldCamera = nullptr;

    // Pixels per canvas unit on a screen of this size; 1 where the settings or the screen give no
    // usable ratio (a zero or negative size, a scale that is not a finite positive number).
    float ScaleFor(Vector2 screenSize) const;

    // While enabled, the canvas is on the list of its engine's UiSystem (or of the one given here).
    void Join(const std::shared_ptr<CanvasList>& list);
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Canvas>& t);

private:
    std::weak_ptr<CanvasList> list_;
};

}  // namespace platform
