/*
 * Keeps a fixed pool of kinematic cars and runs the traffic's physics step. Start bounds the
 * settings and builds the pool; from then on a car only switches between parked and active on a
 * lane, and its objects are reused. FixedUpdate measures the player's velocity, refreshes the
 * target count about once a second, parks cars, enters new ones and drives the active ones.
 * Nothing drives until Start has run and a finished graph is set, in either order.
 */
#include "platform/traffic/TrafficComponent.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/traffic/TrafficCar.h"

namespace platform {

namespace {

// A number from a file: finite and within bounds, or the bound / fallback.
float Sane(float v, float lo, float hi, float fallback) { return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback; }

// Shares of the pool by body: hatchbacks and saloons most, a few vans, the odd bus.
CarKind KindFor(Random& random) {
    // The bounds are cumulative, giving shares of 40, 35, 18 and 7 %: a draw of 0.8 passes the
    // first two and makes a van.
    const float r = random.Value();
    if (r < 0.4f) return CarKind::Hatchback;
    if (r < 0.75f) return CarKind::Saloon;
    if (r < 0.93f) return CarKind::Van;
    return CarKind::Bus;
}

// The smallest radius a turn of the city takes (metres): the body's ends swing out that far beyond it.
constexpr float kTightestTurn = 5.0f;

}  // namespace

void TrafficComponent::SetLaneGraph(std::shared_ptr<const LaneGraph> graph) {
    if (graph && !graph->finished()) {
        Log::Error("TrafficComponent: the lane graph was handed over before it was finished; no traffic");
        graph.reset();
    }
    // Active cars hold lane numbers of the old graph, so they are parked before it goes. A refused
    // graph is null by now and clears the streets too.
    for (std::size_t i = 0; i < cars_.size(); ++i)
        if (cars_[i].active) Park(cars_[i], int(i));
    graph_ = std::move(graph);
    // Makes the next step recount the target at once and fill the streets in one go.
    filled_ = false;
}

void TrafficComponent::Start() {
    // Infinity takes the fallback, not the bound: an infinite density becomes 20, while 500
    // becomes 100.
    density = Sane(density, 0.0f, 100.0f, 20.0f);
    radius = Sane(radius, 20.0f, 2000.0f, 180.0f);
    speedLimit = Sane(speedLimit, 0.0f, 70.0f, 13.9f);
    hitStopSeconds = Sane(hitStopSeconds, 0.0f, 600.0f, 4.0f);
    poolSize = std::clamp(poolSize, 0, kMaxPool);
    minimumCars = std::clamp(minimumCars, 0, kMaxPool);
    random_.Seed(std::uint64_t(std::uint32_t(seed)) * 2654435761u + 17u);
    BuildPool();
    started_ = true;
    // Without this the first step would measure the player's velocity from a stale position.
    lastPlayer_ = center();
}

void TrafficComponent::BuildPool() {
    for (int k = 0; k < kCarKinds; ++k) {
        bodies_[std::size_t(k)] = CarBodies::Body(CarKind(k));
        trims_[std::size_t(k)] = CarBodies::Trim(CarKind(k));
        brakeLights_[std::size_t(k)] = CarBodies::BrakeLights(CarKind(k));
        // Parked cars are never drawn: their meshes go to graphics memory before the first one comes.
        if (RenderWorld* world = RenderWorld::Of(*this))
            for (const auto* mesh : {&bodies_, &trims_, &brakeLights_}) world->Preload((*mesh)[std::size_t(k)]);
    }
    // A car's slot is its identity: TrafficCar reports hits by it, so cars_ must keep its order
    // and size afterwards.
    cars_.resize(std::size_t(poolSize));
    for (int i = 0; i < poolSize; ++i) {
        TrafficVehicle& car = cars_[std::size_t(i)];
        car.random.Seed(random_.NextUInt() + std::uint64_t(i) * 7919u);
        car.kind = KindFor(car.random);
        car.size = CarSize(car.kind);
        const float halfL = car.size.z * 0.5f;
        // Half the width plus how far the ends stray from the turn's arc: 2 m wide and 4 m long
        // gives 1 + 4 / 10 = 1.4 m. MayEnter compares the sum for two cars with the distance
        // between their turns.
        car.sweep = car.size.x * 0.5f + halfL * halfL / (2.0f * kTightestTurn);

        GameObject& go = scene().CreateGameObject("Car" + std::to_string(i + 1), &transform());
        auto& body = go.AddComponent<Rigidbody>();
        body.isKinematic = true;
        body.useGravity = false;
        body.interpolation = RigidbodyInterpolation::Interpolate;
        auto& box = go.AddComponent<BoxCollider>();
        const float clearance = 0.25f;
        box.size = {car.size.x, car.size.y - clearance, car.size.z};
        // The box starts above the road but still ends at the roof: a car 1.5 m high gets a 1.25 m
        // box centred at 0.875 m.
        box.center = {0, clearance + box.size.y * 0.5f, 0};
        go.AddComponent<TrafficCar>().Bind(this, i);

        GameObject& shell = scene().CreateGameObject("Body", &go.transform());
        auto& filter = shell.AddComponent<MeshFilter>();
        filter.setSharedMesh(bodies_[std::size_t(car.kind)]);
        auto& paint = shell.AddComponent<MeshRenderer>();
        paint.material.vertexColors = true;
        GameObject& trim = scene().CreateGameObject("Trim", &go.transform());
        trim.AddComponent<MeshFilter>().setSharedMesh(trims_[std::size_t(car.kind)]);
        auto& trimRenderer = trim.AddComponent<MeshRenderer>();
        trimRenderer.material.vertexColors = true;
        GameObject& lamps = scene().CreateGameObject("BrakeLights", &go.transform());
        lamps.AddComponent<MeshFilter>().setSharedMesh(brakeLights_[std::size_t(car.kind)]);
        auto& glow = lamps.AddComponent<MeshRenderer>();
        glow.material.vertexColors = true;
        glow.material.emissive = true;
        glow.castShadows = false;

        car.object = &go;
        car.body = &body;
        car.bodyRenderer = &paint;
        car.trimRenderer = &trimRenderer;
        car.brakeLights = &glow;
        Park(car, i);
    }
}

void TrafficComponent::Park(TrafficVehicle& car, int index) {
    // Counted down only for an active car, so parking one twice leaves the count right.
    if (car.active) --active_;
    car.active = false;
    car.lane = -1;
    car.claimedTurn = -1;
    car.speed = 0.0f;
    car.hitTimer = 0.0f;
    // Far below the world and apart from each other, so parked cars meet nothing.
    const Vector3 below{0.0f, -500.0f - 10.0f * float(index), 0.0f};
    car.object->transform().setPosition(below);
    car.body->setPosition(below);
    car.bodyRenderer->setEnabled(false);
    car.trimRenderer->setEnabled(false);
    car.brakeLights->setEnabled(false);
}

void TrafficComponent::Place(TrafficVehicle& car) {
    Vector3 direction;
    const Vector3 at = graph_->PointAt(car.lane, car.s, &direction);
    const Quaternion heading = Quaternion::LookRotation(direction);
    // Driving moves the body step by step, whereas Park sets its position outright because that is
    // a jump.
    car.body->MovePosition(at);
    car.body->MoveRotation(heading);
    if (car.brakeLights->enabled() != car.braking) car.brakeLights->setEnabled(car.braking);
}

Vector3 TrafficComponent::center() const { return player ? player->position() : transform().position(); }

void TrafficComponent::Hit(int index) {
    if (index < 0 || index >= int(cars_.size()) || !cars_[std::size_t(index)].active) return;
    TrafficVehicle& car = cars_[std::size_t(index)];
    // A further hit restarts the full wait; Drive counts it down and holds the speed at zero
    // meanwhile.
    car.hitTimer = hitStopSeconds;
    car.speed = 0.0f;
}

void TrafficComponent::FixedUpdate() {
    if (!started_) return;
    const float dt = Time::deltaTime();
    // Written this way round to turn away NaN as well as zero, since dt divides below.
    if (!(dt > 0.0f)) return;
    clock_ += dt;
    const Vector3 here = center();
    playerVelocity_ = (here - lastPlayer_) / dt;
    // A respawn is a jump, not a speed.
    if (playerVelocity_.magnitude() > 120.0f) playerVelocity_ = Vector3::zero();
    // Stored before the early return, so the velocity is already right when a graph arrives later.
    lastPlayer_ = here;
    if (!graph_ || cars_.empty()) return;
    targetTimer_ -= dt;
    if (targetTimer_ <= 0.0f || !filled_) {
        UpdateTarget();
        targetTimer_ = 1.0f;
    }
    // Parking comes first, so that the slots it frees can be filled in the same step.
    Despawn();
    SpawnSome(!filled_);
    filled_ = true;
    for (std::size_t i = 0; i < cars_.size(); ++i)
        if (cars_[i].active) Drive(cars_[i], int(i), dt);
}

void TrafficComponent::Reflect(TypeBuilder<TrafficComponent>& t) {
    using T = TrafficComponent;
    t.Field("player", &T::player)
        .Field("density", &T::density)
        .Field("radius", &T::radius)
        .Field("speedLimit", &T::speedLimit)
        .Field("seed", &T::seed)
        .Field("minimumCars", &T::minimumCars)
        .Field("poolSize", &T::poolSize)
        .Field("hitStopSeconds", &T::hitStopSeconds)
        .Property("activeCars", &T::activeCars)
        .Property("targetCars", &T::targetCars);
}

}  // namespace platform
