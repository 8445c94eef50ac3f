#pragma once

#include "platform/scene/RoutineWait.h"

namespace platform {

// Work that finishes outside the routine, such as a web request. `co_await operation` resumes after
// Update in the first frame, from the next one on, that finds it done; the routine then reads the
// result from the operation. It is polled on the main thread and must outlive the wait.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool isDone() const = 0;
    RoutineWait routineWait() { return {RoutineWait::Kind::Condition, 0.0f, &Test, this, {}}; }

protected:
    AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = default;
    AsyncOperation& operator=(const AsyncOperation&) = default;

private:
    static bool Test(void* operation) { return static_cast<const AsyncOperation*>(operation)->isDone(); }
};

}  // namespace platform
