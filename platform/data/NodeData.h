#pragma once

#include <string>
#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/data/ComponentData.h"

namespace platform {

// One stored object: what a file says about it, placement relative to its parent.
struct NodeData {
    std::string name = "GameObject";
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    bool isStatic = false;
    Vector3 position{};
    Quaternion rotation{};
    Vector3 scale{1, 1, 1};
    int parent = -1;  // a node before this one, or -1 for a root
    std::vector<ComponentData> components;
};

}  // namespace platform
