#pragma once

#include "platform/scene/RoutineWait.h"

namespace platform {

// co_await NextFrame{}: resumes after Update in the next frame.
class NextFrame {
public:
    NextFrame() = default;
    RoutineWait routineWait() const { return {RoutineWait::Kind::NextFrame, 0.0f, nullptr, nullptr, {}}; }
};

}  // namespace platform
