#pragma once

#include <memory>
#include <vector>

#include "game/city/CityLayout.h"
#include "game/city/SignalLamps.h"
#include "platform/core/Bounds.h"
#include "platform/scene/Component.h"

namespace platform {
class LaneGraph;
class TrafficComponent;
class Transform;
template <typename T> class TypeBuilder;
}  // namespace platform

// Builds the city at load from its seed: streets with their paint, blocks, buildings, street furniture,
// the park and the wall around, as a few merged meshes per tile with colliders; hands the traffic its
// lanes and puts the start points on the streets. The same seed builds the same city.
class CityBuilder final : public platform::Component {
public:
    int seed = 1;
    // The ring road's side in metres, and the blocks along it.
    float size = 1500.0f;
    int blocks = 8;
    // Driven on the city's lanes; without one, the scene's first traffic component.
    platform::TrafficComponent* traffic = nullptr;
    // Moved onto the streets, in the kerbside lane and facing along it; without any, the city makes ten.
    // The city is built about its own transform, lanes and start points included.
    std::vector<platform::Transform*> startPoints;
    // Put on the first start point once the city stands (a scene without a game manager).
    platform::Transform* rider = nullptr;

    static void Reflect(platform::TypeBuilder<CityBuilder>& t);

    void Awake() override;
    // The signals' lamps follow the traffic's lights.
    void Update() override;

    const CityLayout& layout() const { return layout_; }
    const std::shared_ptr<platform::LaneGraph>& lanes() const { return lanes_; }
    // The solid boxes (buildings, furniture, the wall) in the city's own coordinates.
    const std::vector<platform::Bounds>& solids() const { return solids_; }
    float buildMilliseconds() const { return buildMs_; }

private:
    void PlaceStartPoints(const std::vector<int>& kerbLanes);

    CityLayout layout_;
    std::shared_ptr<platform::LaneGraph> lanes_;
    std::vector<platform::Bounds> solids_;
    SignalLamps signals_;
    float buildMs_ = 0.0f;
};
