/*
 * Turns scripted pointer events into callbacks on the components of named objects. Down records
 * the press under the pointer's id, and Up reads that record to find the pressed object again by
 * name, so an Up with no recorded press does nothing. While a press is recorded Input is told that
 * the pointer is over the UI, until Up or Clear takes that back.
 */
#include "platform/input/PointerRouter.h"

#include "platform/core/Log.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputScript.h"
#include "platform/input/PointerEventData.h"
#include "platform/scene/Scene.h"

namespace platform {

GameObject* PointerRouter::FindTarget(Scene& scene, const InputEvent& event) {
    GameObject* object = scene.Find(event.target);
    if (!object)
        Log::WarningF("input line %d: %s: no active object named '%s'", event.line,
                      InputScript::EventName(event.type), event.target.c_str());
    return object;
}

Vector2 PointerRouter::CentreOf(const GameObject& object) {
    const Vector3 p = object.transform().position();
    return {p.x, p.y};
}

template <typename Hook>
void PointerRouter::Deliver(GameObject& object, const PointerEventData& data, Hook hook) {
    // By index: a handler may add components to its own object.
    const auto& components = object.components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        if (!c.isDestroyed() && c.isActiveAndEnabled()) hook(c, data);
    }
}

void PointerRouter::Down(Scene& scene, const InputEvent& event) {
    Press& press = PressOf(event.id);
    GameObject* object = FindTarget(scene, event);
    // A target that is not found leaves the slot as it was: no new press is recorded and no event
    // goes out.
    if (!object) return;
    press = Press{true, event.target, CentreOf(*object)};
    Input::SetPointerOverUI(event.id, true);
    PointerEventData data;
    data.position = data.pressPosition = press.position;
    data.pointerId = event.id;
    data.pointerPress = data.pointerEnter = object;
    Deliver(*object, data, [](Component& c, const PointerEventData& d) { c.OnPointerDown(d); });
}

void PointerRouter::Up(Scene& scene, const InputEvent& event) {
    Press& press = PressOf(event.id);
    if (!press.down) return;
    // Done before the objects are looked up, so the pointer counts as lifted even when the pressed
    // object is gone and no event can be delivered.
    press.down = false;
    Input::SetPointerOverUI(event.id, false);
    GameObject* pressed = scene.Find(press.target);
    GameObject* under = FindTarget(scene, event);
    if (!pressed) return;
    PointerEventData data;
    // Without an object under the pointer, the release is reported at the place of the press and
    // pointerEnter stays null.
    data.position = under ? CentreOf(*under) : press.position;
    data.pressPosition = press.position;
    data.pointerId = event.id;
    data.pointerPress = pressed;
    data.pointerEnter = under;
    Deliver(*pressed, data, [](Component& c, const PointerEventData& d) { c.OnPointerUp(d); });
    // Down on A and up on B gives A an OnPointerUp with B as pointerEnter, and no click for
    // either.
    if (under != pressed) return;
    data.clickCount = 1;
    Deliver(*pressed, data, [](Component& c, const PointerEventData& d) { c.OnPointerClick(d); });
}

void PointerRouter::Click(Scene& scene, const InputEvent& event) {
    Down(scene, event);
    Up(scene, event);
}

void PointerRouter::Clear() {
    // Starts at -1 because PressOf adds one to the id, which puts the mouse in slot 0.
    for (int id = -1; id < Input::kMaxTouches; ++id) {
        if (PressOf(id).down) Input::SetPointerOverUI(id, false);
        PressOf(id) = Press{};
    }
}

}  // namespace platform
