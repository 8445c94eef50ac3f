/*
 * Keeps debug lines within the storage reserved at construction and removes them as their time
 * runs out.
 */
#include "platform/render/DebugLinePool.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace platform {

void DebugLinePool::Add(const DebugLine& line) {
    if (!line.start.isFinite() || !line.end.isFinite()) return;
    // A push_back beyond capacity would reallocate, so a full pool refuses instead. Clear does not
    // reset dropped_, so the warning comes once per pool.
    if (lines_.size() == lines_.capacity()) {
        if (dropped_++ == 0)
            Log::WarningF("Debug lines: more than %zu at once; further lines are not drawn", lines_.capacity());
        return;
    }
    lines_.push_back(line);
}

void DebugLinePool::Age(float dt) {
    // With dt 0.02, a line with 0.05 left stays at 0.03 and one with 0 goes; the negated test also
    // removes NaN.
    const auto expired = [dt](const DebugLine& l) { return !(l.remaining > dt); };
    lines_.erase(std::remove_if(lines_.begin(), lines_.end(), expired), lines_.end());
    for (DebugLine& l : lines_) l.remaining -= dt;
}

}  // namespace platform
