/*
 * Hands debug lines to the current render world's pool, with DrawRay reduced to a DrawLine.
 */
#include "platform/render/Debug.h"

#include <cmath>

#include "platform/render/RenderWorld.h"

namespace platform::Debug {

void DrawLine(Vector3 start, Vector3 end, Color32 color, float duration, bool depthTest) {
    RenderWorld* world = RenderWorld::Current();
    if (!world) return;
    // Negative, NaN and infinite durations become 0, so no line can stay forever.
    const float seconds = std::isfinite(duration) && duration > 0.0f ? duration : 0.0f;
    world->debugLines().Add(DebugLine{start, end, color, seconds, depthTest});
}

void DrawRay(Vector3 start, Vector3 dir, Color32 color, float duration, bool depthTest) {
    DrawLine(start, start + dir, color, duration, depthTest);
}

}  // namespace platform::Debug
