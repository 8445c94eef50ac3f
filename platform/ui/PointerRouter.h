#pragma once

#include <array>
#include <memory>

#include "platform/core/Vector2.h"
#include "platform/input/Input.h"
#include "platform/input/PointerEventData.h"

namespace platform {

class GameObject;
class Scene;
class UiLayout;
struct InputEvent;

// Turns pointers into events on widgets, delivered to every active and enabled component of the
// widget's object. A pointer goes down on the topmost raycast target under it (a scripted one on the
// object it names, at its laid-out centre); its release goes to the object it pressed, and is also a
// click when the pointer is then over that same object. Pointers are the mouse's left button and each
// touch finger, told apart by PointerEventData::pointerId; scripted pointers are kept apart from real
// ones, so a script never lifts a finger that is really down.
class PointerRouter {
public:
    // The scripted events of an input script.
    void ScriptedDown(const Scene& scene, const UiLayout& layout, const InputEvent& event);
    void ScriptedUp(const Scene& scene, const UiLayout& layout, const InputEvent& event);
    // A press and a release within the frame.
    void ScriptedClick(const Scene& scene, const UiLayout& layout, const InputEvent& event);

    // This frame's mouse and touches from Input, then whether each pointer rests on a widget.
    void Poll(const UiLayout& layout);

    // Some pointer holds this object pressed.
    bool IsPressing(const GameObject& object) const;
    // The widget under the mouse, once the mouse has been seen (moved or pressed) at all.
    GameObject* MouseOver(const UiLayout& layout) const;

    // Every press is dropped without events (a new scene). Fingers and the mouse button still down stay
    // tracked, pressing nothing, so they cannot press a widget of the next scene without lifting.
    void Clear();

private:
    struct Press {
        int id = 0;
        bool tracked = false;  // the pointer is down (it may press nothing)
        GameObject* object = nullptr;
        std::weak_ptr<const void> alive;  // the pressed object's transform: expires when it is freed
        Vector2 pressPosition{};
        Vector2 position{};
    };
    // Scripted pointers: the mouse and fingers 0..9 as the script format allows.
    using ScriptTable = std::array<Press, Input::kMaxTouches + 1>;
    using TouchTable = std::array<Press, Input::kMaxTouches>;

    template <typename Table> static Press* Find(Table& table, int id);
    template <typename Table> static Press* Take(Table& table, int id);
    static GameObject* Pressed(const Press& press);
    static GameObject* FindTarget(const Scene& scene, const InputEvent& event);
    static Vector2 CentreOf(const UiLayout& layout, const GameObject& object, const InputEvent& event);
    static PointerEventData EventData(const Press& press, GameObject* under, Vector2 position);
    static void Down(Press& press, GameObject* object, Vector2 position);
    static void Up(Press& press, GameObject* under, Vector2 position, bool canClick);
    static void Drag(Press& press, Vector2 position);
    void PollMouse(const UiLayout& layout);
    void PollTouches(const UiLayout& layout);
    void MarkOverUI(const UiLayout& layout);

    ScriptTable scripted_{};
    Press mouse_{};
    TouchTable touches_{};
    // Pointer ids marked over the user interface, to clear the ones that left.
    std::array<int, Input::kMaxTouches * 2 + 2> overIds_{};
    int overCount_ = 0;
    Vector2 lastMouse_{};
    bool mouseSeen_ = false;
};

}  // namespace platform
