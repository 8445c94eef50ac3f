#pragma once

#include "platform/scene/RoutineWait.h"

namespace platform {

// co_await WaitForSeconds(0.3f): resumes after Update in the first later frame whose scaled game time is
// at least the time the wait began plus seconds. A time scale of 0 holds it.
class WaitForSeconds {
public:
    explicit WaitForSeconds(float seconds) : seconds_(seconds) {}
    float seconds() const { return seconds_; }
    RoutineWait routineWait() const { return {RoutineWait::Kind::Seconds, seconds_, nullptr, nullptr, {}}; }

private:
    float seconds_;
};

}  // namespace platform
