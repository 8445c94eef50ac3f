#include "platform/render/RenderTexture.h"

#include <algorithm>

#include "platform/render/RenderWorld.h"

namespace platform {

namespace {
// Big enough for any screen, small enough that width * height * 4 stays far inside an int.
constexpr int kMaxSide = 16384;
}  // namespace

RenderTexture::RenderTexture(int width, int height, int depth)
    : width_(std::clamp(width, 0, kMaxSide)), height_(std::clamp(height, 0, kMaxSide)),
      depth_(depth <= 0 ? 0 : (depth <= 16 ? 16 : 24)) {}

RenderTexture::~RenderTexture() {
    // Reads must never reach a texture that is gone.
    if (RenderWorld* world = RenderWorld::Existing(); world && world->activeTexture() == this)
        world->setActiveTexture(nullptr);
}

RenderTexture* RenderTexture::active() {
    const RenderWorld* world = RenderWorld::Existing();
    return world ? world->activeTexture() : nullptr;
}

void RenderTexture::setActive(RenderTexture* texture) {
    if (RenderWorld* world = RenderWorld::Current()) world->setActiveTexture(texture);
}

}  // namespace platform
