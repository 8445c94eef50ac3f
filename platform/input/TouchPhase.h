#pragma once

namespace platform {

// A touch's state in the current frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

const char* TouchPhaseName(TouchPhase phase);

}  // namespace platform
