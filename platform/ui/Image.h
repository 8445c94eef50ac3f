#pragma once

#include "platform/ui/Graphic.h"

namespace platform {

// A filled panel in its object's rectangle, optionally with rounded corners: the backing of buttons,
// plates behind texts, and invisible touch areas (alpha 0, still a raycast target).
class Image final : public Graphic {
public:
    // In canvas units.
    float cornerRadius = 0.0f;

    void Draw(UiPainter& painter, const ScreenRect& rect, float scale, Color32 tint) const override;

    static void Reflect(TypeBuilder<Image>& t);
};

}  // namespace platform
