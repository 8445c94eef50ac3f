#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/input/InputScript.h"
#include "platform/scene/EngineSystem.h"

namespace platform {

// Opens each frame's input: ends the last frame's key and touch transitions, then applies the
// script's events of this frame (frames count this system's frames from 0). Pointer events on named
// objects go to the engine's PointerEventSink (the user interface). Owns the process-wide Input state
// while it exists.
//
// A recorded ride can be played over a running game (Play): its script then counts its own frames
// from the next one, gives the frames their length, and stands in for every other input (the devices
// ask playing() and feed nothing; the run's own script skips its events meanwhile) until Stop.
class InputSystem final : public EngineSystem {
public:
    InputSystem();
    explicit InputSystem(InputScript script);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    void OnFrameStart(Engine& engine) override;

    // Plays script from the next frame on, with the input state cleared.
    void Play(InputScript script);
    // Back to the run's own input, with the input state cleared so that nothing stays held.
    void Stop();
    bool playing() const { return played_.has_value(); }
    // The played script's frames are all applied.
    bool playedOut() const { return played_ && played_->frame > played_->script.lastFrame(); }
    // A player's key or touch asked to end the playing (the devices call it).
    void RequestStop() { stopRequested_ = played_.has_value(); }
    bool stopRequested() const { return stopRequested_; }

    // The length of the frame about to open from the script that runs it (its dt lines, each held until
    // the next), or otherwise when that script gives none (before its first dt line, too). Once a frame.
    float FrameTime(float otherwise);
    bool scriptsFrameTime() const { return !active().script.frameTimes().empty(); }

    // The frame that the next OnFrameStart opens, of the run's own script.
    std::int64_t frame() const { return own_.frame; }
    // The scripted events that the last OnFrameStart applied.
    std::span<const InputEvent> appliedThisFrame() const {
        const Track& t = active();
        return std::span<const InputEvent>(t.script.events()).subspan(t.firstOfFrame, t.next - t.firstOfFrame);
    }
    const InputScript& script() const { return own_.script; }

private:
    struct Track {
        InputScript script;
        std::size_t next = 0;
        std::size_t firstOfFrame = 0;
        std::size_t nextTime = 0;
        std::optional<float> time;
        std::int64_t frame = 0;
    };
    const Track& active() const { return played_ ? *played_ : own_; }
    Track& active() { return played_ ? *played_ : own_; }
    void Open(Engine& engine, Track& track, bool apply);
    void Apply(Engine& engine, const InputEvent& event);
    void Pointer(Engine& engine, const InputEvent& event);

    Track own_;
    std::optional<Track> played_;
    bool stopRequested_ = false;
    bool warnedNoSink_ = false;
};

}  // namespace platform
