#pragma once

#include "platform/core/Color32.h"
#include "platform/core/Vector3.h"

// Lines drawn over the scene for developers, in world space. Nothing is kept without a running engine;
// the lines of one engine sit in a pool of fixed size.
namespace platform::Debug {

// Drawn for duration seconds of game time (0: this frame only); hidden behind geometry unless
// depthTest is false.
void DrawLine(Vector3 start, Vector3 end, Color32 color = {255, 255, 255, 255}, float duration = 0.0f,
              bool depthTest = true);
// From start along dir (its length is the line's).
void DrawRay(Vector3 start, Vector3 dir, Color32 color = {255, 255, 255, 255}, float duration = 0.0f,
             bool depthTest = true);

}  // namespace platform::Debug
