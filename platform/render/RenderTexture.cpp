#include "platform/render/RenderTexture.h"

#include <algorithm>

#include "platform/render/Camera.h"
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
    // Neither reads nor cameras may reach a texture that is gone.
    RenderWorld* world = RenderWorld::Existing();
    if (!world) return;
    if (world->activeTexture() == this) world->setActiveTexture(nullptr);
    for (Camera* c : world->cameras().items())
        if (c->targetTexture == this) c->targetTexture = nullptr;
}

RenderTexture* RenderTexture::active() {
    const RenderWorld* world = RenderWorld::Existing();
    return world ? world->activeTexture() : nullptr;
}

void RenderTexture::setActive(RenderTexture* texture) {
    if (RenderWorld* world = RenderWorld::Current()) world->setActiveTexture(texture);
}

}  // namespace platform
