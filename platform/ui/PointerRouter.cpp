/*
 * Follows each pointer from press to release in a Press slot and turns its changes into component
 * hooks. Scripted events act at once on the object they name, while Poll compares Input with the
 * slots and finds targets by hit testing. Both paths end in the same Down and Up, so hooks run
 * alike for either source. Each path finishes with MarkOverUI, which tells Input which pointers
 * rest on a widget. Pressed objects are not owned, so they are reached through Pressed, which
 * checks that they still live.
 */
#include "platform/ui/PointerRouter.h"

#include "platform/core/Log.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputScript.h"
#include "platform/input/Touch.h"
#include "platform/scene/Scene.h"
#include "platform/ui/PointerDragHandler.h"
#include "platform/ui/UiLayout.h"

namespace platform {

namespace {

constexpr int kMouse = PointerEventData::kMousePointerId;

// By index: a handler may add components to its own object.
template <typename Hook> void Deliver(GameObject& object, Hook hook) {
    if (object.isDestroyed()) return;
    const auto& components = object.components();
    // The size is read again on each pass because a hook can lengthen the list, and the checks run
    // just before each call, so a component disabled by an earlier hook is skipped.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        if (!c.isDestroyed() && c.isActiveAndEnabled()) hook(c);
    }
}

// Both phases end the press, but PollTouches allows a click for Ended alone.
bool Finished(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

}  // namespace

// An unused slot has id 0 by default, so without the tracked test a search for id 0 could return a
// free slot.
template <typename Table> PointerRouter::Press* PointerRouter::Find(Table& table, int id) {
    for (Press& p : table)
        if (p.tracked && p.id == id) return &p;
    return nullptr;
}

// Prefers the slot already held by this id, then the first free one; nullptr when the table is
// full. A fresh slot stays untracked until Down claims it.
template <typename Table> PointerRouter::Press* PointerRouter::Take(Table& table, int id) {
    if (Press* p = Find(table, id)) return p;
    for (Press& p : table)
        if (!p.tracked) {
            p = Press{};
            p.id = id;
            return &p;
        }
    return nullptr;
}

GameObject* PointerRouter::Pressed(const Press& press) {
    // The raw pointer can outlive its object, so alive is tested before anything is dereferenced;
    // isDestroyed then covers an object marked destroyed but not yet freed.
    if (!press.object || press.alive.expired() || press.object->isDestroyed()) return nullptr;
    return press.object;
}

PointerEventData PointerRouter::EventData(const Press& press, GameObject* under, Vector2 position) {
    PointerEventData data;
    data.position = position;
    data.pressPosition = press.pressPosition;
    data.pointerId = press.id;
    data.pointerPress = Pressed(press);
    data.pointerEnter = under;
    return data;
}

// A press on nothing is tracked too, so a pointer that later slides onto a widget is not taken for
// a new press there.
void PointerRouter::Down(Press& press, GameObject* object, Vector2 position) {
    press.tracked = true;
    press.object = object;
    press.alive = object ? object->transform().lifetime() : std::weak_ptr<const void>{};
    press.pressPosition = press.position = position;
    if (!object) return;
    const PointerEventData data = EventData(press, object, position);
    Deliver(*object, [&](Component& c) { c.OnPointerDown(data); });
}

void PointerRouter::Up(Press& press, GameObject* under, Vector2 position, bool canClick) {
    GameObject* pressed = Pressed(press);
    PointerEventData data = EventData(press, under, position);
    // The data is built first because EventData reads the slot. Freeing the slot before the hooks
    // means IsPressing no longer counts this pointer when OnPointerUp runs.
    press = Press{};
    if (!pressed) return;
    Deliver(*pressed, [&](Component& c) { c.OnPointerUp(data); });
    if (!canClick || under != pressed) return;
    data.clickCount = 1;
    Deliver(*pressed, [&](Component& c) { c.OnPointerClick(data); });
}

void PointerRouter::Drag(Press& press, Vector2 position) {
    // A pointer at rest sends no drag events.
    if (position == press.position) return;
    press.position = position;
    GameObject* pressed = Pressed(press);
    if (!pressed) return;
    const PointerEventData data = EventData(press, nullptr, position);
    Deliver(*pressed, [&](Component& c) {
        if (auto* handler = dynamic_cast<PointerDragHandler*>(&c)) handler->OnPointerDrag(data);
    });
}

GameObject* PointerRouter::FindTarget(const Scene& scene, const InputEvent& event) {
    GameObject* object = scene.Find(event.target);
    if (!object)
        Log::WarningF("input line %d: %s: no active object named '%s'", event.line, InputScript::EventName(event.type),
                      event.target.c_str());
    return object;
}

Vector2 PointerRouter::CentreOf(const UiLayout& layout, const GameObject& object, const InputEvent& event) {
    if (const ScreenRect* rect = layout.RectOf(object)) return rect->center();
    Log::WarningF("input line %d: %s: '%s' is on no active canvas; the event carries the position (0, 0)", event.line,
                  InputScript::EventName(event.type), event.target.c_str());
    return Vector2::zero();
}

void PointerRouter::ScriptedDown(const Scene& scene, const UiLayout& layout, const InputEvent& event) {
    GameObject* object = FindTarget(scene, event);
    Press* press = object ? Take(scripted_, event.id) : nullptr;
    if (press) Down(*press, object, CentreOf(layout, *object, event));
    MarkOverUI(layout);
}

// An up without a tracked down is ignored. The object named by the event stands in for a hit test,
// so a click needs the up to name the pressed object; an unknown name releases at the last
// position without a click.
void PointerRouter::ScriptedUp(const Scene& scene, const UiLayout& layout, const InputEvent& event) {
    Press* press = Find(scripted_, event.id);
    if (!press) return;
    GameObject* under = FindTarget(scene, event);
    Up(*press, under, under ? CentreOf(layout, *under, event) : press->position, true);
    MarkOverUI(layout);
}

void PointerRouter::ScriptedClick(const Scene& scene, const UiLayout& layout, const InputEvent& event) {
    ScriptedDown(scene, layout, event);
    ScriptedUp(scene, layout, event);
}

// MarkOverUI comes last because it reads the mouse position and mouseSeen_ that PollMouse has just
// updated.
void PointerRouter::Poll(const UiLayout& layout) {
    PollMouse(layout);
    PollTouches(layout);
    MarkOverUI(layout);
}

void PointerRouter::PollMouse(const UiLayout& layout) {
    const Vector2 p = Input::mousePosition();
    const bool down = Input::GetMouseButtonDown(0), up = Input::GetMouseButtonUp(0), held = Input::GetMouseButton(0);
    if (down || up || p != lastMouse_) mouseSeen_ = true;
    lastMouse_ = p;
    auto press = [&] {
        mouse_ = Press{};
        mouse_.id = kMouse;
        Down(mouse_, layout.HitTest(p), p);
    };
    // Without this branch the held button would look like a plain drag, losing both the click and
    // the new press.
    if (mouse_.tracked && held && up && down) {
        // Released and pressed again within the frame.
        Up(mouse_, layout.HitTest(p), p, true);
        press();
        return;
    }
    // A press and release within one frame (down and up set, held false) goes down here and lifts
    // just below, so a quick click arrives whole.
    if (!mouse_.tracked && down) press();
    // A release that Input no longer reports (its state was reset) lifts the pointer without a click.
    if (mouse_.tracked && !held)
        Up(mouse_, layout.HitTest(p), p, up);
    else if (mouse_.tracked)
        Drag(mouse_, p);
}

void PointerRouter::PollTouches(const UiLayout& layout) {
    // Indexed by slot in touches_, not by finger id: finger 7 may sit in slot 0.
    std::array<bool, Input::kMaxTouches> listed{};
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        Press* press = Find(touches_, t.fingerId);
        if (!press) {
            // New to the router: it went down this frame, and may have lifted again already.
            press = Take(touches_, t.fingerId);
            // With no free slot the touch is ignored for this frame.
            if (!press) continue;
            Down(*press, layout.HitTest(t.position), t.position);
        } else if (!Finished(t.phase)) {
            Drag(*press, t.position);
        }
        if (Finished(t.phase))
            Up(*press, layout.HitTest(t.position), t.position, t.phase == TouchPhase::Ended);
        else
            listed[std::size_t(press - touches_.data())] = true;
    }
    // A finger gone from Input without ending (its state was reset) lifts without a click.
    for (std::size_t s = 0; s < touches_.size(); ++s)
        if (touches_[s].tracked && !listed[s]) Up(touches_[s], nullptr, touches_[s].position, false);
}

void PointerRouter::MarkOverUI(const UiLayout& layout) {
    std::array<int, std::tuple_size_v<decltype(overIds_)>> ids{};
    int count = 0;
    auto add = [&](int id) {
        for (int k = 0; k < count; ++k)
            if (ids[std::size_t(k)] == id) return;
        // The capacity covers every scripted slot (kMaxTouches + 1), the mouse and kMaxTouches
        // fingers.
        if (count < int(ids.size())) ids[std::size_t(count++)] = id;
    };
    // A scripted pointer counts as over the interface while it is held; the mouse and fingers are
    // hit tested.
    for (const Press& p : scripted_)
        if (p.tracked) add(p.id);
    if (mouseSeen_ && layout.HitTest(lastMouse_)) add(kMouse);
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        if (layout.HitTest(t.position)) add(t.fingerId);
    }
    // Old marks are cleared before new ones are set, so an id in both lists ends up true; the
    // reverse order would erase it.
    for (int k = 0; k < overCount_; ++k) Input::SetPointerOverUI(overIds_[std::size_t(k)], false);
    for (int k = 0; k < count; ++k) Input::SetPointerOverUI(ids[std::size_t(k)], true);
    overIds_ = ids;
    overCount_ = count;
}

bool PointerRouter::IsPressing(const GameObject& object) const {
    // Pressed gives nullptr for a freed object, so a stale slot cannot match a new object at the
    // same address.
    auto holds = [&](const Press& p) { return p.tracked && Pressed(p) == &object; };
    if (holds(mouse_)) return true;
    for (const Press& p : touches_)
        if (holds(p)) return true;
    for (const Press& p : scripted_)
        if (holds(p)) return true;
    return false;
}

GameObject* PointerRouter::MouseOver(const UiLayout& layout) const {
    return mouseSeen_ ? layout.HitTest(lastMouse_) : nullptr;
}

void PointerRouter::Clear() {
    scripted_ = {};
    // Keeps id and tracked: PollTouches would otherwise take a finger still down for a new one and
    // call Down again.
    auto forget = [](Press& p) {
        p.object = nullptr;
        p.alive.reset();
    };
    forget(mouse_);
    for (Press& p : touches_) forget(p);
    for (int k = 0; k < overCount_; ++k) Input::SetPointerOverUI(overIds_[std::size_t(k)], false);
    overCount_ = 0;
}

}  // namespace platform
