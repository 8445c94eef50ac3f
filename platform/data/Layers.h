#pragma once

#include <string>
#include <string_view>

namespace platform {

// Names of the 32 physics layers, for files that write layers and layer masks by name. Layer 0 is
// "Default"; the game names the rest at start-up.
namespace Layers {

inline constexpr int kCount = 32;

// Refuses an index outside 0..31 or an empty name (false).
bool SetName(int layer, std::string name);
// -1 when no layer has that name.
int NameToLayer(std::string_view name);
// "" for an unnamed layer.
const std::string& LayerToName(int layer);

}  // namespace Layers

}  // namespace platform
