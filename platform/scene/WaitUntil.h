#pragma once

#include <utility>

#include "platform/scene/RoutineWait.h"

namespace platform {

// co_await WaitUntil([&] { return ready; }): polls the predicate after Update from the next frame on and
// resumes in the first frame that finds it true. The predicate lives in the awaiting routine's frame.
template <typename Predicate> class WaitUntil {
public:
    explicit WaitUntil(Predicate predicate) : predicate_(std::move(predicate)) {}
    RoutineWait routineWait() { return {RoutineWait::Kind::Condition, 0.0f, &Test, &predicate_, {}}; }

private:
    static bool Test(void* predicate) { return static_cast<bool>((*static_cast<Predicate*>(predicate))()); }

    Predicate predicate_;
};

}  // namespace platform
