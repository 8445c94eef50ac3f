#pragma once

#include "platform/core/Color32.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/ScreenRect.h"

namespace platform {

template <typename T> class TypeBuilder;
class UiPainter;

// A widget that draws itself in its object's rectangle. The topmost enabled graphic with raycastTarget
// under a pointer is what the pointer presses; a graphic without it lets pointers through to what lies
// below (a label over its button).
class Graphic : public Behaviour {
public:
    Color32 color{255, 255, 255, 255};
    bool raycastTarget = true;

    // rect in pixels, scale in pixels per canvas unit; tint multiplies the colours (a button's state).
    virtual void Draw(UiPainter& painter, const ScreenRect& rect, float scale, Color32 tint) const = 0;

    // Where the last layout put it, in pixels; zero until a canvas has laid it out.
    const ScreenRect& screenRect() const { return screenRect_; }
    void setScreenRect(const ScreenRect& rect) { screenRect_ = rect; }

    // Channel by channel, 255 being 1.
    static Color32 Multiply(Color32 a, Color32 b);

    static void Reflect(TypeBuilder<Graphic>& t);

private:
    ScreenRect screenRect_{};
};

}  // namespace platform
