#pragma once

namespace platform {

// A request for an ad. Ours carry no targeting, keywords or extras.
struct AdRequest {};

}  // namespace platform
