/*
 * Runs the whole city build once in Awake and afterwards only refreshes the signal lamps. The plan
 * comes first, then the builders fill one shared CityMeshes, which is turned into scene objects
 * when all have added to it. Lanes follow, since the start points are placed on them, and the
 * traffic gets both last. Layout, buildings with props, and start points each use a generator of
 * their own made from the seed.
 */
#include "game/city/CityBuilder.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "game/city/CityBlocks.h"
#include "game/city/CityLanes.h"
#include "game/city/CityObjects.h"
#include "game/city/CityPark.h"
#include "game/city/StreetProps.h"
#include "game/city/StreetSurfaces.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/traffic/TrafficComponent.h"

namespace {

constexpr int kOwnStartPoints = 10;
// A start point stands this high over the lane, so that a bike put there drops onto its wheels.
constexpr float kStartHeight = 0.2f;

}  // namespace

void CityBuilder::Awake() {
    const auto began = std::chrono::steady_clock::now();
    layout_ = CityLayout::Make(seed, size, blocks);
    const float extent = StreetSurfaces::Extent(layout_);
    // Tiles of about 200 m: a few draws each, and those out of sight or beyond the fog go whole.
    const int tiles = std::clamp(int(std::lround(2.0f * extent / 200.0f)), 1, 16);
    CityMeshes meshes(2.0f * extent, tiles);
    // The cast to 32 bits first keeps a negative seed from being sign-extended. Blocks and props
    // share this stream, so swapping their calls would change both.
    platform::Random random(std::uint64_t(std::uint32_t(seed)) * 0x2545F4914F6CDD1Dull + 7u);
    StreetSurfaces::Build(layout_, meshes);
    CityBlocks::Build(layout_, meshes, random);
    StreetProps::Build(layout_, meshes, random);
    CityPark::Build(layout_, meshes);
    signals_.Build(layout_, meshes, scene(), scene().CreateGameObject("Signals", &transform()).transform());
    // Reads the finished meshes, so it must come after the signals, the last to be handed them.
    CityObjects::Make(scene(), transform(), meshes, extent);
    // A copy, as meshes ends with this method.
    solids_ = meshes.boxes();

    CityLanes::Roads roads = CityLanes::Build(layout_, transform());
    lanes_ = roads.graph;
    PlaceStartPoints(roads.kerbLanes);
    // The component found is kept in the field, because Update needs it too.
    if (!traffic) traffic = scene().FindFirstObjectOfType<platform::TrafficComponent>();
    if (traffic) {
        // Gathered only after PlaceStartPoints, so the zones lie where the points ended up, not
        // where the scene had them.
        std::vector<platform::Vector3> clear;
        for (platform::Transform* p : startPoints)
            if (p) clear.push_back(p->position());
        traffic->SetClearZones(std::move(clear));
        traffic->SetLaneGraph(lanes_);
    }
    buildMs_ = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - began).count();
}

void CityBuilder::Update() {
    if (traffic) signals_.Show(*traffic);
}

void CityBuilder::PlaceStartPoints(const std::vector<int>& kerbLanes) {
    if (startPoints.empty()) {
        platform::GameObject& group = scene().CreateGameObject("StartPoints", &transform());
        for (int i = 0; i < kOwnStartPoints; ++i)
            startPoints.push_back(
                &scene().CreateGameObject("StartPoint" + std::to_string(i + 1), &group.transform()).transform());
    }
    // Each start on a street block of its own, in the middle of the kerbside lane.
    platform::Random random(std::uint64_t(std::uint32_t(seed)) + 99991u);
    std::vector<int> pool = kerbLanes;
    for (platform::Transform* point : startPoints) {
        // A null entry uses up no lane, and once the pool is empty the remaining points stay where
        // they are.
        if (!point || pool.empty()) continue;
        const std::size_t pick = std::size_t(random.Range(int(pool.size())));
        const int lane = pool[pick];
        // A drawn lane leaves the pool, so no two points share one.
        pool.erase(pool.begin() + std::ptrdiff_t(pick));
        platform::Vector3 direction;
        const platform::Vector3 at = lanes_->PointAt(lane, lanes_->lane(lane).length * 0.5f, &direction);
        point->SetPositionAndRotation(at + platform::Vector3{0, kStartHeight, 0},
                                      platform::Quaternion::LookRotation(direction));
    }
    // Reads the point back, so the rider gets the raised height as well. With a null first entry
    // the rider is not moved.
    if (rider && !startPoints.empty() && startPoints.front())
        rider->SetPositionAndRotation(startPoints.front()->position(), startPoints.front()->rotation());
}

void CityBuilder::Reflect(platform::TypeBuilder<CityBuilder>& t) {
    t.Field("seed", &CityBuilder::seed)
        .Field("size", &CityBuilder::size)
        .Field("blocks", &CityBuilder::blocks)
        .Field("traffic", &CityBuilder::traffic)
        .Field("startPoints", &CityBuilder::startPoints)
        .Field("rider", &CityBuilder::rider);
}
