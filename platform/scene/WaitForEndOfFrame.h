#pragma once

#include "platform/scene/RoutineWait.h"

namespace platform {

// co_await WaitForEndOfFrame{}: resumes after rendering, in this frame if its end-of-frame routines have
// not run yet, else in the next frame.
class WaitForEndOfFrame {
public:
    WaitForEndOfFrame() = default;
    RoutineWait routineWait() const { return {RoutineWait::Kind::EndOfFrame, 0.0f, nullptr, nullptr, {}}; }
};

}  // namespace platform
