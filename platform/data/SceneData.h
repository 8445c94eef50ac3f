#pragma once

#include <string>

#include "platform/core/Time.h"
#include "platform/data/ObjectTree.h"

namespace platform {

// A scene file read and checked, ready to fill a scene (as often as it is loaded).
struct SceneData {
    std::string file;  // as error lines name it
    ObjectTree tree;
    float fixedDeltaTime = Time::kDefaultFixedDeltaTime;
};

}  // namespace platform
