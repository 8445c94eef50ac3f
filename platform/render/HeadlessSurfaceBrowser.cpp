#include "platform/render/HeadlessSurface.h"

namespace platform {

// A page draws into its canvas only; a picture without one is a desktop tool.
std::unique_ptr<HeadlessSurface> HeadlessSurface::Open(int, int, std::string& error, bool) {
    error = "there is no offscreen picture in the browser";
    return nullptr;
}

HeadlessSurface::~HeadlessSurface() = default;

}  // namespace platform
