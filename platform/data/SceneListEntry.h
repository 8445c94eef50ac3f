#pragma once

#include <string>

namespace platform {

// One scene of the build: the name scripts load it by and its file under the assets folder.
struct SceneListEntry {
    std::string name;
    std::string file;
};

}  // namespace platform
