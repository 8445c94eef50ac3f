#pragma once

#include "platform/core/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/ui/ScreenRect.h"

namespace platform {

template <typename T> class TypeBuilder;

// Where a widget sits inside its parent's rectangle, in canvas units. The anchors mark fractions of the
// parent (0,0 its bottom-left corner, 1,1 its top-right); the pivot is the point of this rectangle, as
// a fraction of its size, that anchoredPosition places relative to the anchors; sizeDelta is the size
// beyond the anchors' span (the whole size when the two anchors meet). An object in a canvas without
// a UiRect fills its parent.
class UiRect final : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100.0f, 100.0f};

    // This rectangle in pixels inside a parent's, with scale pixels per canvas unit. A size that comes
    // out negative is taken as 0 about the pivot.
    ScreenRect Place(const ScreenRect& parent, float scale) const;

    // Where the last layout put it; zero until a canvas has laid it out.
    const ScreenRect& screenRect() const { return screenRect_; }
    void setScreenRect(const ScreenRect& rect) { screenRect_ = rect; }

    static void Reflect(TypeBuilder<UiRect>& t);

private:
    ScreenRect screenRect_{};
};

}  // namespace platform
