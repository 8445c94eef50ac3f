#pragma once

#include <array>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/Vector3.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"
#include "platform/traffic/CarBodies.h"
#include "platform/traffic/LaneGraph.h"
#include "platform/traffic/TrafficVehicle.h"

namespace platform {

template <typename T> class TypeBuilder;

// Road traffic around the player: a pool of cars that drive the lanes of a graph the roads hand over,
// keep their distance, wait at signals and give way, brake for the player ahead of them, and come and
// go out of the player's sight. Cars are kinematic bodies, so whatever is simulated bounces off them.
class TrafficComponent final : public Component {
public:
    static constexpr int kMaxPool = 256;

    // Around whom the cars come and go; without one, around this object.
    Transform* player = nullptr;
    // Cars per kilometre of lane within the radius, but never fewer than minimumCars where there are
    // lanes at all (at the city's edge, half the circle has none).
    float density = 20.0f;
    int minimumCars = 30;
    // Cars live within this distance of the player (metres): they appear within 85 % of it (beyond 60 %
    // unless hidden from the player), and go once 20 % beyond it.
    float radius = 180.0f;
    // Top speed on a street (metres per second); turns take half.
    float speedLimit = 13.9f;
    int seed = 1;
    int poolSize = 96;
    // How long a car that was hit stands (seconds).
    float hitStopSeconds = 4.0f;

    static void Reflect(TypeBuilder<TrafficComponent>& t);

    // The lanes to drive; a graph not finished is refused. Cars already driving are parked.
    void SetLaneGraph(std::shared_ptr<const LaneGraph> graph);
    // Places where no car may appear (start points): within 12 m of them, none does.
    void SetClearZones(std::vector<Vector3> zones) { clearZones_ = std::move(zones); }
    const LaneGraph* laneGraph() const { return graph_.get(); }
    std::span<const TrafficVehicle> cars() const { return cars_; }
    int activeCars() const { return active_; }
    int targetCars() const { return target_; }
    // A car of the pool put on a lane at distance s, if the spot is free: its index, or -1.
    int Spawn(int lane, float s);
    // Whether a signal junction lets that group of streets in now (give-way junctions always do).
    bool IsGreen(int junction, int signalGroup) const;
    // Something ran into car i: it stands for hitStopSeconds.
    void Hit(int index);

    void Start() override;
    void FixedUpdate() override;

private:
    // Pool (TrafficComponent.cpp).
    void BuildPool();
    void Park(TrafficVehicle& car, int index);
    void Place(TrafficVehicle& car);
    Vector3 center() const;
    // Coming and going (TrafficComponentSpawn.cpp).
    void UpdateTarget();
    void Despawn();
    void SpawnSome(bool anywhere);
    bool TrySpawn(TrafficVehicle& car, bool anywhere);
    bool Enter(TrafficVehicle& car, int lane, float s);
    bool SpotIsFree(const TrafficVehicle& car, int lane, float s, Vector3 at, Vector3 direction) const;
    bool Hidden(Vector3 at) const;
    // Driving (TrafficComponentDrive.cpp).
    void Drive(TrafficVehicle& car, int index, float dt);
    void Advance(TrafficVehicle& car, float ds);
    int Choose(TrafficVehicle& car, int lane);
    void Plan(TrafficVehicle& car);
    float GapAhead(const TrafficVehicle& car, int index, float& leaderSpeed) const;
    float PlayerGap(const TrafficVehicle& car, float& playerSpeed) const;
    // Something simulated (a rider thrown off, a dropped bike) in front of the bumper.
    float BodyGap(const TrafficVehicle& car, float reach) const;
    bool MayEnter(const TrafficVehicle& car, int index, int turn) const;
    int TurnHeld(const TrafficVehicle& car) const;

    std::shared_ptr<const LaneGraph> graph_;
    std::vector<TrafficVehicle> cars_;
    std::vector<Vector3> clearZones_;
    std::array<std::shared_ptr<Mesh>, kCarKinds> bodies_{};
    std::array<std::shared_ptr<Mesh>, kCarKinds> trims_{};
    std::array<std::shared_ptr<Mesh>, kCarKinds> brakeLights_{};
    Random random_;
    bool started_ = false;
    bool filled_ = false;
    int active_ = 0;
    int target_ = 0;
    float clock_ = 0.0f;
    float targetTimer_ = 0.0f;
    Vector3 lastPlayer_{};
    Vector3 playerVelocity_{};
};

}  // namespace platform
