#pragma once

namespace platform::gl {

// Items that one instanced call draws: order[start, start + count) of a pass's items, whose copies
// sit in its instance buffer from firstInstance on.
struct DrawRun {
    int start = 0;
    int count = 0;
    int firstInstance = 0;
    float distance = 0.0f;  // of its nearest item
};

}  // namespace platform::gl
