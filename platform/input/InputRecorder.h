#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/Vector2.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/input/ReplayHeader.h"
#include "platform/scene/EngineSystem.h"

namespace platform {

// Writes the player's input as an input script that replays the run: each frame's length (a dt line
// when it changes), keys (mouse buttons included), touches, the mouse and the scroll wheel as the
// frame's input stands once every driver has fed it, and the scripted pointer events on named
// objects. Add it after the input system and the device pumps. The text grows in one buffer that
// the owner writes out at the end (End, then text); one recorder records one stretch at a time,
// Begin to End, each from its own frame 0. Past kMaxSeconds of real time (or kMaxBytes) it stops, with one
// info line, so that a ride left running keeps its memory bounded.
class InputRecorder final : public EngineSystem {
public:
    static constexpr double kMaxSeconds = 3600.0;
    static constexpr std::size_t kMaxBytes = std::size_t(64) << 20;

    // Records from the next frame on.
    explicit InputRecorder(const ReplayHeader& header);

    void OnFrameStart(Engine& engine) override;

    // A new recording from the next frame on, in place of the text so far.
    void Begin(const ReplayHeader& header);
    // Stops recording; the last frame gets its length again, so that the script is as long as the run
    // and a replay knows where it ends.
    void End();
    bool recording() const { return on_; }

    const std::string& text() const { return text_; }
    std::int64_t frames() const { return frame_; }
    bool full() const { return full_; }

private:
    void FrameTime();
    void Keys();
    void Touches();
    void Mouse();
    void ScriptedPointers(Engine& engine);
    void Line(const char* event, const char* format, ...) __attribute__((format(printf, 3, 4)));
    bool Room();

    std::string text_;
    // What the recording has written as held, which the replay will hold.
    std::array<bool, Input::kKeySlots> keys_{};
    std::array<bool, Input::kMaxTouches> fingers_{};
    Vector2 mouse_{};
    float frameTime_ = 0.0f;
    double seconds_ = 0.0;
    std::int64_t frame_ = 0;
    bool full_ = false;
    bool on_ = false;
};

}  // namespace platform
