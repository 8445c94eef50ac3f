#pragma once

#include <cstdint>
#include <memory>

#include "platform/scene/RoutineHandle.h"

namespace platform {

class Component;
class Routine;

// Runs the routines of one scene's components on the main thread at the frame's resume points.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();  // abandons every routine still running
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait; it is owned by the component.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    bool IsRunning(const RoutineHandle& handle) const;
    // Abandons every routine of this component (its object was deactivated or destroyed).
    void AbandonOwner(Component& owner);
    // After the frame's Update: waits for seconds, for the next frame and for asynchronous work.
    void ResumeAfterUpdate();
    // After rendering: waits for the end of the frame.
    void ResumeEndOfFrame();
    int runningCount() const;
    // The first broken invariant of the routine slots and waiting lists between frames, or nullptr.
    const char* FirstFault() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
