#pragma once

namespace platform {

// What the last frame drew, over all its cameras.
struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    int triangles = 0;
    int shadowCasters = 0;
    int shadowDrawCalls = 0;
    int particles = 0;
    // Mesh data sent to graphics memory.
    long long uploadedBytes = 0;
};

}  // namespace platform
