// Traffic in the city over a scripted ride: the player goes round the streets at riding speed (a
// plain object led along the lanes), and all the while at least 20 cars stay within 150 m, no two
// overlap, none stands in a building or off its lane. The ride lasts 20 s here; PELMORA_CITY_RIDE_SECONDS
// makes it longer (scripts/city-ride rides five minutes). Start points are clear of cars as traffic
// fills the streets.

#include <cstdlib>
#include <string>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "tests/game/city/CityScenario.h"
#include "tests/support/CarFootprints.h"

namespace {

using platform::TrafficVehicle;
using platform::Vector3;

float RideSeconds() {
    const char* env = std::getenv("PELMORA_CITY_RIDE_SECONDS");
    const float s = env ? std::strtof(env, nullptr) : 0.0f;
    return s > 0.0f ? s : 20.0f;
}

// Leads an object along the lanes, taking each junction's turns in turn.
struct Guide {
    const platform::LaneGraph* g;
    int lane;
    float s;
    int turns = 0;
    Vector3 Step(float ds) {
        s += ds;
        while (s > g->lane(lane).length) {
            s -= g->lane(lane).length;
            const auto next = g->next(lane);
            lane = next[std::size_t(turns++ % int(next.size()))];
        }
        return g->PointAt(lane, s);
    }
};

class CityTraffic : public CityScenario {
protected:
    void SetUp() override {
        CityScenario::SetUp();
        player = &engine.scene().CreateGameObject("Player");
        traffic = &Traffic(&player->transform());
        city = &City(1, "City", traffic);
        player->transform().setPosition(city->startPoints.front()->position());
    }
    platform::GameObject* player = nullptr;
    platform::TrafficComponent* traffic = nullptr;
    CityBuilder* city = nullptr;
};

TEST_F(CityTraffic, StartPointsAreClearOfCarsOnceTheStreetsFill) {
    Frames(3);
    ASSERT_GE(traffic->activeCars(), 20);
    for (platform::Transform* p : city->startPoints)
        for (const TrafficVehicle& car : traffic->cars()) {
            if (!car.active) continue;
            EXPECT_GT(Vector3::Distance(car.object->transform().position(), p->position()), 10.0f)
                << p->gameObject().name();
        }
}

TEST_F(CityTraffic, AScriptedRideKeepsTheStreetsBusyAndEveryCarInItsLane) {
    float off = 0.0f;
    const int lane = NearestStreetLane(*city->lanes(), player->transform().position(), off);
    Guide guide{city->lanes().get(), lane, 0.0f};
    guide.s = Vector3::Distance(city->lanes()->PointAt(lane, 0.0f), player->transform().position());
    const int frames = FramesIn(RideSeconds());
    int fewest = 1000, overlaps = 0, inside = 0, offLane = 0;
    std::string firstOverlap;
    for (int f = 0; f < frames; ++f) {
        player->transform().setPosition(guide.Step(11.0f * frameTime));
        Frame();
        if (f < FramesIn(2.0f) || f % 15 != 0) continue;
        int near = 0;
        for (const TrafficVehicle& car : traffic->cars()) {
            if (!car.active) continue;
            const Vector3 at = city->lanes()->PointAt(car.lane, car.s);
            if (Vector3::Distance(at, player->transform().position()) < 150.0f) ++near;
            if (Vector3::Distance(car.object->transform().position(), at) > 0.6f) ++offLane;
            if (f % 60 == 0 && TouchesSolid(*city, at, {car.size.x * 0.9f, 0, car.size.x * 0.9f})) ++inside;
        }
        fewest = std::min(fewest, near);
        const std::string o = CarFootprints::FirstOverlap(*traffic);
        if (!o.empty() && overlaps++ == 0) firstOverlap = o + " at frame " + std::to_string(f);
    }
    EXPECT_GE(fewest, 20) << "cars within 150 m at the emptiest moment";
    EXPECT_EQ(overlaps, 0) << firstOverlap;
    EXPECT_EQ(inside, 0);
    EXPECT_EQ(offLane, 0);
}

}  // namespace
