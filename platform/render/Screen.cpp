/*
 * Forwards both size queries to the current render backend, asked afresh on each call, so no size
 * is cached.
 */
#include "platform/render/Screen.h"

#include "platform/render/RenderBackend.h"

namespace platform::Screen {

int width() {
    const RenderBackend* backend = RenderBackend::Current();
    return backend ? backend->screenWidth() : 0;
}

int height() {
    const RenderBackend* backend = RenderBackend::Current();
    return backend ? backend->screenHeight() : 0;
}

}  // namespace platform::Screen
