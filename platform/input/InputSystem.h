#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/input/InputScript.h"
#include "platform/scene/EngineSystem.h"

namespace platform {

// Opens each frame's input: ends the last frame's key and touch transitions, then applies the
// script's events of this frame (frames count this system's frames from 0). Pointer events on named
// objects go to the engine's PointerEventSink (the user interface). Owns the process-wide Input state
// while it exists.
class InputSystem final : public EngineSystem {
public:
    InputSystem();
    explicit InputSystem(InputScript script);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    void OnFrameStart(Engine& engine) override;

    // The frame that the next OnFrameStart opens.
    std::int64_t frame() const { return frame_; }
    // The script's events that the last OnFrameStart applied.
    std::span<const InputEvent> appliedThisFrame() const {
        return std::span<const InputEvent>(script_.events()).subspan(firstOfFrame_, next_ - firstOfFrame_);
    }
    const InputScript& script() const { return script_; }

private:
    void Apply(Engine& engine, const InputEvent& event);
    void Pointer(Engine& engine, const InputEvent& event);

    InputScript script_;
    std::size_t next_ = 0;
    std::size_t firstOfFrame_ = 0;
    std::int64_t frame_ = 0;
    bool warnedNoSink_ = false;
};

}  // namespace platform
