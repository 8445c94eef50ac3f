/*
 * Works out a canvas's pixels per unit and keeps the canvas on one CanvasList at a time. Enabling
 * looks up the engine's UiSystem and joins its list; disabling leaves the list joined last. The
 * list is held weakly, so a canvas never keeps it alive.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/ui/CanvasList.h"
#include "platform/ui/UiSystem.h"

namespace platform {

namespace {
bool Positive(float v) { return std::isfinite(v) && v > 0.0f; }
bool Positive(Vector2 v) { return Positive(v.x) && Positive(v.y); }
}  // namespace

float Canvas::ScaleFor(Vector2 screenSize) const {
    float scale = 1.0f;
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) {
        scale = scaleFactor;
    } else if (Positive(screenSize) && Positive(referenceResolution)) {
        const float match = std::isfinite(matchWidthOrHeight) ? Mathf::Clamp01(matchWidthOrHeight) : 1.0f;
        // Worked in logs so that doubling and halving weigh the same: 2560x720 against 1280x720
        // gives 1 and 0, and a match of 0.5 scales by 2^0.5, about 1.41.
        const float byWidth = std::log2(screenSize.x / referenceResolution.x);
        const float byHeight = std::log2(screenSize.y / referenceResolution.y);
        scale = std::exp2(Mathf::LerpUnclamped(byWidth, byHeight, match));
    }
    return Positive(scale) ? scale : 1.0f;
}

void Canvas::Join(const std::shared_ptr<CanvasList>& list) {
    // Leaving the old list first stops two lists from holding this canvas; joining the same list
    // again changes nothing, as Add skips duplicates.
    if (auto old = list_.lock(); old && old != list) old->Remove(*this);
    list->Add(*this);
    list_ = list;
}

void Canvas::OnEnable() {
    Engine* engine = scene().engine();
    if (UiSystem* ui = engine ? engine->GetSystem<UiSystem>() : nullptr) Join(ui->canvasList());
}

// The list, not the engine, is asked: the user interface may be gone before the scene.
void Canvas::OnDisable() {
    if (auto list = list_.lock()) list->Remove(*this);
    list_.reset();
}

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    t.Field("scaleMode", &Canvas::scaleMode)
        .Field("scaleFactor", &Canvas::scaleFactor)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortOrder", &Canvas::sortOrder)
        .Field("worldCamera", &Canvas::worldCamera);
}

}  // namespace platform
