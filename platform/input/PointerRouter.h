#pragma once

#include <array>
#include <string>

#include "platform/core/Vector2.h"
#include "platform/input/Input.h"

namespace platform {

class GameObject;
class Scene;
struct InputEvent;
struct PointerEventData;

// Delivers pointer down, up and click on named user-interface objects to every active and enabled
// component of the object, as a widget's event system would. Until widgets have a layout, a pointer
// on an object is taken to be at the object's centre: its world position's x and y, which is its
// pixel position on a screen-space canvas. The release goes to the object that was pressed; it is
// also a click when the pointer is released on that same object.
class PointerRouter {
public:
    void Down(Scene& scene, const InputEvent& event);
    void Up(Scene& scene, const InputEvent& event);
    // A press and a release within the frame.
    void Click(Scene& scene, const InputEvent& event);
    // Every pointer lifts without events (a new scene).
    void Clear();

private:
    struct Press {
        bool down = false;
        // The pressed object is found again by name at release: it may be gone by then.
        std::string target;
        Vector2 position{};
    };

    Press& PressOf(int pointerId) { return presses_[std::size_t(pointerId + 1)]; }
    static GameObject* FindTarget(Scene& scene, const InputEvent& event);
    static Vector2 CentreOf(const GameObject& object);
    template <typename Hook> static void Deliver(GameObject& object, const PointerEventData& data, Hook hook);

    // Slot 0 is the mouse pointer, then one per finger.
    std::array<Press, Input::kMaxTouches + 1> presses_{};
};

}  // namespace platform
