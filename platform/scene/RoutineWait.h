#pragma once

#include <coroutine>
#include <cstdint>

namespace platform {

// What a started routine waits for. An awaitable describes its wait with one of these; the innermost
// routine of the chain records it as it suspends, and the scheduler reads it once the resume returns.
struct RoutineWait {
    enum class Kind : std::uint8_t { None, Seconds, NextFrame, EndOfFrame, Condition };

    Kind kind = Kind::None;
    float seconds = 0.0f;
    // Condition: polled after Update, from the frame after the wait began, until it holds.
    bool (*test)(void* subject) = nullptr;
    void* subject = nullptr;
    // The routine to resume: the one that suspended, which may be a child of the started one.
    std::coroutine_handle<> waiter;
};

}  // namespace platform
