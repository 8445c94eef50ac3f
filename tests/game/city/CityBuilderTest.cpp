// The city from its seed: the same seed builds the same city, object for object and mesh for mesh;
// another seed another one; start points lie in a street's kerbside lane clear of buildings and
// furniture; every lane leads on, and from any lane every other can be reached.

#include <queue>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "tests/game/city/CityScenario.h"

namespace {

using platform::Vector3;

TEST_F(CityScenario, TheSameSeedBuildsTheSameCityAndAnotherSeedAnother) {
    // All three cities carry the same name because the description contains each object's path.
    // With another name the last comparison would hold whatever the seed did.
    const std::string a = Describe(City(7, "A").transform());
    const std::string b = Describe(City(7, "A").transform());
    const std::string c = Describe(City(8, "A").transform());
    // Guards against an empty or meshless description, which would make the two equal cities prove
    // nothing.
    EXPECT_GT(a.size(), 1000u);
    EXPECT_NE(a.find("mesh"), std::string::npos);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(CityScenario, StartPointsStandInAKerbsideLaneClearOfWhatIsSolid) {
    for (int seed : {1, 2, 3, 40}) {
        CityBuilder& city = City(seed);
        ASSERT_GE(city.startPoints.size(), 8u) << "seed " << seed;
        for (platform::Transform* p : city.startPoints) {
            float off = 0.0f;
            const int lane = NearestStreetLane(*city.lanes(), p->position(), off);
            // The lane is -1 when the graph has no street lane, and PointAt below needs a real
            // index.
            ASSERT_GE(lane, 0);
            EXPECT_LT(off, 0.01f) << "seed " << seed << " start " << p->gameObject().name();
            Vector3 along;
            city.lanes()->PointAt(lane, 1.0f, &along);
            // For unit vectors 0.999 allows a turn of about 2.6 degrees.
            EXPECT_GT(Vector3::Dot(p->forward(), along), 0.999f) << "facing along its lane";
            // The footprint is tested as a half-width of 0.5 * hypot(2, 3), about 1.8 m, on both
            // axes, so the heading does not matter. Solids no higher than 0.5 m do not count.
            EXPECT_FALSE(TouchesSolid(city, p->position(), {2.0f, 0, 3.0f})) << "seed " << seed;
        }
    }
}

TEST_F(CityScenario, EveryLaneLeadsOnAndAllAreReachable) {
    for (int seed : {1, 5}) {
        const platform::LaneGraph& g = *City(seed).lanes();
        ASSERT_GT(g.laneCount(), 500);
        std::vector<char> seen(std::size_t(g.laneCount()), 0);
        std::queue<int> open;
        open.push(0);
        seen[0] = 1;
        while (!open.empty()) {
            const int lane = open.front();
            open.pop();
            EXPECT_FALSE(g.next(lane).empty()) << "lane " << lane << " of seed " << seed << " ends nowhere";
            for (int n : g.next(lane))
                if (!seen[std::size_t(n)]) seen[std::size_t(n)] = 1, open.push(n);
        }
        // Counts what the walk reached from lane 0; a single lane with no way in leaves it short.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), g.laneCount()) << "seed " << seed;
    }
}

TEST_F(CityScenario, APlacedCityTakesItsLanesAndStartPointsAlong) {
    CityBuilder& here = City(3, "Here");
    auto& go = engine.scene().CreateGameObject("There");
    // Placed before it is activated, so the city is built where it stands. A point at its local
    // origin lies at (400, 2, -120) in the world.
    go.transform().SetPositionAndRotation({400, 2, -120}, platform::Quaternion::Euler(0, 90, 0));
    go.SetActive(false);
    auto& there = go.AddComponent<CityBuilder>();
    there.seed = 3;
    go.SetActive(true);
    ASSERT_EQ(here.startPoints.size(), there.startPoints.size());
    for (std::size_t i = 0; i < here.startPoints.size(); ++i) {
        // Taken back into the placed city's own space, each start point must match the one of the
        // same index in the unplaced city, whose world and local positions agree.
        const Vector3 local = go.transform().InverseTransformPoint(there.startPoints[i]->position());
        EXPECT_LT(Vector3::Distance(local, here.startPoints[i]->position()), 0.01f) << "start " << i;
    }
    // The lane graph holds plain coordinates and no transforms, so its placement is checked
    // separately from the start points.
    const Vector3 junction = go.transform().InverseTransformPoint(there.lanes()->junction(0).center);
    EXPECT_LT(Vector3::Distance(junction, here.lanes()->junction(0).center), 0.01f);
}

TEST_F(CityScenario, BadMeasuresAreClampedAndStillBuildACity) {
    auto& go = engine.scene().CreateGameObject("City");
    go.SetActive(false);
    auto& city = go.AddComponent<CityBuilder>();
    // NaN fails every comparison, so a plain minimum and maximum can let it through; it has to end
    // as a usable size all the same.
    city.size = std::numeric_limits<float>::quiet_NaN();
    city.blocks = 1000;
    go.SetActive(true);
    EXPECT_EQ(city.layout().blocks, CityLayout::kMaxBlocks);
    EXPECT_FLOAT_EQ(city.layout().size, 1500.0f);
    EXPECT_GE(city.startPoints.size(), 8u);
}

}  // namespace
