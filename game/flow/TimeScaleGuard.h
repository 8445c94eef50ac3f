#pragma once

// A scene started while the game was paused (time scale 0) would never move: both scene managers set
// it back to 1 at creation, with one warning. Any other scale, slow motion too, stays.
namespace TimeScaleGuard {
void Apply();
}  // namespace TimeScaleGuard
