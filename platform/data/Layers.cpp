/*
 * Keeps one table of layer names for the whole program, created on first use with only layer 0
 * named, and looks it up both ways.
 */
#include "platform/data/Layers.h"

#include <array>

namespace platform {

namespace {
std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n;
        n[0] = "Default";
        return n;
    }();
    return names;
}
}  // namespace

bool Layers::SetName(int layer, std::string name) {
    if (layer < 0 || layer >= kCount || name.empty()) return false;
    Names()[layer] = std::move(name);
    return true;
}

int Layers::NameToLayer(std::string_view name) {
    // Unnamed layers hold "", so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (Names()[i] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string none;
    return layer >= 0 && layer < kCount ? Names()[layer] : none;
}

}  // namespace platform
