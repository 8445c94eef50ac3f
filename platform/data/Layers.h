#pragma once

#include <string>
#include <string_view>

namespace platform {

// Names of the 32 physics layers, for files that write layers and layer masks by name. Layer 0 is
// "Default"; the game names the rest at start-up.
class Layers {
public:
    static constexpr int kCount = 32;

    // Refuses an index outside 0..31 or an empty name (false).
    static bool SetName(int layer, std::string name);
    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // "" for an unnamed layer.
    static const std::string& LayerToName(int layer);
};

}  // namespace platform
