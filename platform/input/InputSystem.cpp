/*
 * Feeds scripted input into the global Input state, frame by frame. The frame loop asks FrameTime
 * for the frame's length first; OnFrameStart then applies the events due, sending key, touch and
 * mouse events to Input and pointer events to the PointerEventSink. The run's own script and a
 * played one are separate tracks, each with its own position and frame count.
 */
#include "platform/input/InputSystem.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/PointerEventSink.h"
#include "platform/scene/Engine.h"

namespace platform {

InputSystem::InputSystem() { Input::Reset(); }

InputSystem::InputSystem(InputScript script) {
    own_.script = std::move(script);
    Input::Reset();
}

InputSystem::~InputSystem() { Input::Reset(); }

void InputSystem::OnFrameStart(Engine& engine) {
    Input::BeginFrame();
    // A script that the run's own starts playing (a scripted click on REPLAY) begins with the next frame.
    const bool playing = played_.has_value();
    // The own track moves on even while another script plays, so that its frame count keeps up
    // with the run and its events in that stretch are passed over, not saved up for after Stop.
    Open(engine, own_, !playing);
    if (playing && played_) Open(engine, *played_, true);
}

void InputSystem::Open(Engine& engine, Track& track, bool apply) {
    const auto& events = track.script.events();
    // With events at frames 0, 0 and 2, frame 0 covers the first two, frame 1 an empty range and
    // frame 2 the third.
    track.firstOfFrame = track.next;
    for (; track.next < events.size() && events[track.next].frame <= track.frame; ++track.next)
        if (apply) Apply(engine, events[track.next]);
    // Skipped events leave an empty range, so that appliedThisFrame does not report them as
    // applied.
    if (!apply) track.firstOfFrame = track.next;
    ++track.frame;
}

void InputSystem::Play(InputScript script) {
    // Built from a value: an older compiler does not take a nested type with member initialisers as
    // default-constructible inside its own class.
    played_.emplace(Track{});
    played_->script = std::move(script);
    stopRequested_ = false;
    Input::Reset();
}

void InputSystem::Stop() {
    // Without a played script the run's own input is live, and a reset would drop keys that are
    // held.
    if (!played_) return;
    played_.reset();
    stopRequested_ = false;
    Input::Reset();
}

float InputSystem::FrameTime(float otherwise) {
    Track& t = active();
    const auto& times = t.script.frameTimes();
    while (t.nextTime < times.size() && times[t.nextTime].frame <= t.frame) t.time = times[t.nextTime++].seconds;
    return t.time.value_or(otherwise);
}

void InputSystem::Apply(Engine& engine, const InputEvent& e) {
    switch (e.type) {
        case InputEventType::KeyDown: Input::SetKey(e.key, true); break;
        case InputEventType::KeyUp: Input::SetKey(e.key, false); break;
        case InputEventType::TouchDown: Input::TouchDown(e.id, e.position); break;
        case InputEventType::TouchMove: Input::TouchMove(e.id, e.position); break;
        case InputEventType::TouchUp: Input::TouchUp(e.id); break;
        case InputEventType::TouchCancel: Input::TouchCancel(e.id); break;
        case InputEventType::MouseMove: Input::SetMousePosition(e.position); break;
        case InputEventType::Scroll: Input::AddScroll(e.position.x); break;
        case InputEventType::PointerDown:
        case InputEventType::PointerUp:
        case InputEventType::Click: Pointer(engine, e); break;
        case InputEventType::FrameTime: break;  // the frame loop's, read before the frame begins
    }
}

void InputSystem::Pointer(Engine& engine, const InputEvent& e) {
    if (PointerEventSink* sink = engine.GetSystem<PointerEventSink>()) {
        sink->ScriptedPointer(engine, e);
        return;
    }
    // One warning per InputSystem, as a script may hold many pointer events.
    if (!warnedNoSink_)
        Log::WarningF("input line %d: %s: this run has no user interface to deliver pointer events to", e.line,
                      InputScript::EventName(e.type));
    warnedNoSink_ = true;
}

}  // namespace platform
