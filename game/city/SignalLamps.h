#pragma once

#include <vector>

#include "game/city/CityLayout.h"
#include "game/city/CityMeshes.h"

namespace platform {
class MeshRenderer;
class Scene;
class TrafficComponent;
class Transform;
}  // namespace platform

// The traffic lights of the signal junctions: a pole at the kerb before each approach, its red and its
// green lamp lit as the traffic's signal says. Poles and dark lamps are props; the lit lamps of one
// junction's group of streets are one renderer per colour, switched when the signal changes.
class SignalLamps {
public:
    // Poles into the meshes, lit lamps as objects under parent.
    void Build(const CityLayout& layout, CityMeshes& meshes, platform::Scene& scene, platform::Transform& parent);
    void Show(const platform::TrafficComponent& traffic);

private:
    struct Group {
        int junction = 0;
        int signalGroup = 0;
        platform::MeshRenderer* red = nullptr;
        platform::MeshRenderer* green = nullptr;
        int shown = -1;  // 1 green, 0 red, -1 not yet
    };
    std::vector<Group> groups_;
};
