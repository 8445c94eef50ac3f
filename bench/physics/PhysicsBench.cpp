// The physics layer's hot paths: ray casts against a large static mesh, and full steps of many
// bodies driven on wheel colliders, with the heap allocations they make (our code's and the
// simulation library's).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/AllocationCounter.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace {

using namespace platform;

// Sums two running totals, so only the difference between two readings means anything; the
// benchmarks read it before and after the measured work.
std::uint64_t Allocations() { return bench::AllocationCount() + PhysicsWorld::simulationAllocationCount(); }

// A rolling terrain of cells x cells quads, two triangles each.
void Terrain(Scene& scene, int cells, float extent) {
    std::vector<Vector3> v;
    std::vector<int> idx;
    const float step = 2.0f * extent / float(cells);
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) {
            // Vertices run to cells inclusive, one more per side than there are quads: 224 cells
            // make 225 x 225 = 50,625 vertices. With an extent of 500 they lie about 4.46 m apart.
            const float px = -extent + float(x) * step, pz = -extent + float(z) * step;
            v.push_back({px, 2.0f * std::sin(px * 0.1f) * std::cos(pz * 0.13f), pz});
        }
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            // a and b lie on row z, c and d on the next. With 2 cells the first quad is 0, 1, 3, 4
            // and gives triangles 0, 3, 1 and 1, 3, 4. Both wind the same way, with their
            // right-handed normals pointing up; keep that order when changing the split.
            const int a = z * (cells + 1) + x, b = a + 1, c = a + cells + 1, d = c + 1;
            idx.insert(idx.end(), {a, c, b, b, c, d});
        }
    scene.CreateGameObject("Terrain").AddComponent<MeshCollider>().SetMesh(std::move(v), std::move(idx));
}

// Casts the same 1,000 rays in each iteration, so a reported time is for the whole batch, not for
// one ray. Origins and directions are drawn beforehand to keep the generator out of the timing.
void BM_Raycast1000OnMesh(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    Engine engine;
    const int cells = 224;  // 100,352 triangles
    Terrain(engine.scene(), cells, 500.0f);
    std::vector<Vector3> origins, directions;
    Random rng(7);
    for (int i = 0; i < 1000; ++i) {
        // Origins stay 50 m inside the terrain's edge. A ray drops at most 22 m, to the lowest
        // trough at -2, and drifts at most 11 m along either axis on the way, so it cannot leave
        // the mesh and ends well within the 100 m range.
        origins.push_back({rng.Range(-450.0f, 450.0f), 20.0f, rng.Range(-450.0f, 450.0f)});
        directions.push_back(Vector3::Normalize({rng.Range(-0.5f, 0.5f), -1.0f, rng.Range(-0.5f, 0.5f)}));
    }
    RaycastHit hit;
    Physics::Raycast({0, 50, 0}, {0, -1, 0}, hit);  // builds the shapes
    int hits = 0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = Allocations();
        for (int i = 0; i < 1000; ++i) hits += Physics::Raycast(origins[i], directions[i], hit, 100.0f) ? 1 : 0;
        allocations += Allocations() - before;
    }
    // Using the hit count here keeps the compiler from dropping the casts as unused work.
    benchmark::DoNotOptimize(hits);
    state.counters["triangles"] = double(cells * cells * 2);
    state.counters["allocs_per_1000_rays"] = double(allocations) / double(state.iterations());
}
BENCHMARK(BM_Raycast1000OnMesh)->Unit(benchmark::kMillisecond);

// The same rays over a floor of 20 x 20 box tiles with capsule bodies standing on it: every hit is a
// box, a capsule or a sphere, tested exactly. A mask without the bodies' layer takes the static path.
void BM_Raycast1000OnBoxes(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    Engine engine;
    Scene& scene = engine.scene();
    for (int z = 0; z < 20; ++z)
        for (int x = 0; x < 20; ++x) {
            GameObject& tile = scene.CreateGameObject("Tile");
            // Centres run from -475 to 475 in steps of 50, so the 50 m tiles meet edge to edge and
            // cover -500 to 500. Half a metre down, their top faces lie at height 0.
            tile.transform().setPosition({-475.0f + 50.0f * float(x), -0.5f, -475.0f + 50.0f * float(z)});
            tile.AddComponent<BoxCollider>().size = {50, 1, 50};
        }
    // The bodies take the first 400 draws and the rays the ones after, so changing the number of
    // bodies shifts every ray as well.
    Random rng(7);
    for (int i = 0; i < 200; ++i) {
        GameObject& body = scene.CreateGameObject("Body");
        body.setLayer(8);
        body.transform().setPosition({rng.Range(-450.0f, 450.0f), 1.0f, rng.Range(-450.0f, 450.0f)});
        body.AddComponent<Rigidbody>().isKinematic = true;
        GameObject& part = scene.CreateGameObject("Part", &body.transform());
        // The capsule sits on a child object, so the child needs the layer too; with it on the
        // body alone, the mask below would still let rays test the capsule.
        part.setLayer(8);
        part.transform().setLocalPosition({0, 0.5f, 0});
        auto& capsule = part.AddComponent<CapsuleCollider>();
        capsule.radius = 1.5f;
        capsule.height = 6.0f;
        capsule.direction = 2;
        body.AddComponent<SphereCollider>().radius = 1.0f;
    }
    std::vector<Vector3> origins, directions;
    for (int i = 0; i < 1000; ++i) {
        origins.push_back({rng.Range(-450.0f, 450.0f), 20.0f, rng.Range(-450.0f, 450.0f)});
        directions.push_back(Vector3::Normalize({rng.Range(-0.5f, 0.5f), -1.0f, rng.Range(-0.5f, 0.5f)}));
    }
    // Argument 0 searches all layers. Argument 1 clears bit 8, the layer given to the bodies and
    // their parts, and leaves the tiles, which keep their default layer.
    const LayerMask mask = state.range(0) == 0 ? LayerMask::Everything() : LayerMask(~(1u << 8));
    RaycastHit hit;
    // Uses the same mask as the timed rays, so what the first query of that kind sets up stays out
    // of the allocation count.
    Physics::Raycast({0, 50, 0}, {0, -1, 0}, hit, 100.0f, mask);  // builds the shapes and the search stack
    int hits = 0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = Allocations();
        for (int i = 0; i < 1000; ++i) hits += Physics::Raycast(origins[i], directions[i], hit, 100.0f, mask) ? 1 : 0;
        allocations += Allocations() - before;
    }
    benchmark::DoNotOptimize(hits);
    state.SetLabel(state.range(0) == 0 ? "tiles and bodies" : "tiles only (static path)");
    state.counters["allocs_per_1000_rays"] = double(allocations) / double(state.iterations());
}
BENCHMARK(BM_Raycast1000OnBoxes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Driving in circles keeps every body awake.
WheelCollider& AddWheel(Scene& scene, Transform& parent, float z, bool driven) {
    GameObject& go = scene.CreateGameObject("Wheel", &parent);
    go.transform().setLocalPosition({0, 0, z});
    WheelCollider& w = go.AddComponent<WheelCollider>();
    w.radius = 0.35f;
    w.suspensionDistance = 0.3f;
    w.suspensionSpring = {20000.0f, 2000.0f, 0.5f};
    w.mass = 15.0f;
    // The rear wheel pushes and the front one is held at a fixed angle. Both are set once, so the
    // rigs circle without any control code running in the timed loop.
    if (driven)
        w.motorTorque = 60.0f;
    else
        w.steerAngle = 12.0f;
    return w;
}

// A static box floor whose top face is at height 0.
BoxCollider& Floor(Scene& scene, float size) {
    GameObject& floor = scene.CreateGameObject("Floor");
    floor.transform().setPosition({0, -0.5f, 0});
    BoxCollider& box = floor.AddComponent<BoxCollider>();
    box.size = {size, 1, size};
    return box;
}

// Times one physics step per iteration. The world is stepped directly rather than through an
// engine frame, which keeps other systems out of the figure.
void BM_Step200BodiesOn400Wheels(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    Engine engine;
    Scene& scene = engine.scene();
    PhysicsWorld& world = engine.GetOrAddSystem<PhysicsWorld>();
    Floor(scene, 1000);
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 200; ++i) {
        GameObject& rig = scene.CreateGameObject("Rig");
        // Fifteen rigs per row, 30 m apart, starting at (-210, -200). A 1.6 m wheelbase steered 12
        // degrees gives, without slip, a circle about 15 m across, so neighbours have room to turn
        // without meeting.
        rig.transform().setPosition({float(i % 15) * 30.0f - 210.0f, 0.45f, float(i / 15) * 30.0f - 200.0f});
        auto& box = rig.AddComponent<BoxCollider>();
        box.size = {0.6f, 0.3f, 2.0f};
        box.center = {0, 0.05f, 0};
        Rigidbody& rb = rig.AddComponent<Rigidbody>();
        rb.mass = 200.0f;
        // Two wheels in line give no support against tipping over sideways, so that rotation is
        // frozen.
        rb.constraints = RigidbodyConstraints::FreezeRotationZ;
        bodies.push_back(&rb);
        AddWheel(scene, rig.transform(), 0.8f, false);
        AddWheel(scene, rig.transform(), -0.8f, true);
    }
    for (int i = 0; i < 100; ++i) world.Step(0.02f);  // settle, then every pool is warm
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = Allocations();
        world.Step(0.02f);
        allocations += Allocations() - before;
    }
    // Checks that the run measured what it should: a sleeping body costs the step far less, so an
    // awake count below 200 means the time is not comparable.
    int awake = 0;
    float speed = 0.0f;
    for (Rigidbody* rb : bodies) {
        awake += rb->IsSleeping() ? 0 : 1;
        speed += rb->velocity().magnitude() / float(bodies.size());
    }
    state.counters["awake"] = awake;
    state.counters["mean_speed"] = speed;
    state.counters["bodies"] = world.bodyCount();
    state.counters["wheels"] = world.wheelCount();
    state.counters["allocs_per_step"] = double(allocations) / double(state.iterations());
}
BENCHMARK(BM_Step200BodiesOn400Wheels)->Unit(benchmark::kMillisecond);

// Adds beginnings and ends into one number, so a single pass through a trigger counts as two
// events.
class Counter : public Behaviour {
public:
    int events = 0;
    void OnCollisionEnter(const Collision&) override { ++events; }
    void OnCollisionExit(const Collision&) override { ++events; }
    void OnTriggerEnter(Collider&) override { ++events; }
    void OnTriggerExit(Collider&) override { ++events; }
};

// Balls bouncing on a floor through a trigger layer: contacts and triggers begin and end all the time.
void BM_StepWithContactEvents(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    Engine engine;
    Scene& scene = engine.scene();
    PhysicsWorld& world = engine.GetOrAddSystem<PhysicsWorld>();
    BoxCollider& ground = Floor(scene, 200);
    ground.material.bounciness = 1.0f;
    GameObject& layer = scene.CreateGameObject("Layer");
    layer.transform().setPosition({0, 1.0f, 0});
    auto& zone = layer.AddComponent<BoxCollider>();
    // With its centre at height 1, the slab fills 0.9 to 1.1 across the whole floor. A ball of
    // radius 0.3 overlaps it while its centre is between 0.6 and 1.4, so a bouncing ball crosses
    // it on the way down and up.
    zone.size = {200, 0.2f, 200};
    // A trigger reports overlaps without pushing back, so the balls still reach the floor.
    zone.isTrigger = true;
    Counter& counter = layer.AddComponent<Counter>();
    for (int i = 0; i < 200; ++i) {
        GameObject& ball = scene.CreateGameObject("Ball");
        // Start heights cycle through seven values from 1.0 to 3.4 m, so the balls cross the slab
        // at different moments and the events spread over the steps. At 3 m apart, neighbours do
        // not touch.
        ball.transform().setPosition(
            {float(i % 20) * 3.0f - 30.0f, 1.0f + float(i % 7) * 0.4f, float(i / 20) * 3.0f - 15.0f});
        auto& shape = ball.AddComponent<SphereCollider>();
        shape.radius = 0.3f;
        // Full bounciness on both ball and floor, together with zero drag, keeps the bouncing
        // going; balls that came to rest would stop producing events.
        shape.material.bounciness = 1.0f;
        ball.AddComponent<Rigidbody>().drag = 0.0f;
        // Gives each ball a receiver of its own, so callbacks go to both sides of a contact. Only
        // the slab's counter is reported.
        ball.AddComponent<Counter>();
    }
    for (int i = 0; i < 200; ++i) world.Step(0.02f);
    std::uint64_t allocations = 0, news = 0;
    // Taken after the 200 warm-up steps, so their events do not enter the average.
    const int before = counter.events;
    for (auto _ : state) {
        const std::uint64_t start = Allocations();
        // Tracked apart from the total: new_per_step covers operator new alone, and what
        // allocs_per_step has beyond it comes from the simulation library.
        const std::uint64_t n0 = bench::AllocationCount();
        world.Step(0.02f);
        allocations += Allocations() - start;
        news += bench::AllocationCount() - n0;
    }
    state.counters["new_per_step"] = double(news) / double(state.iterations());
    state.counters["trigger_events_per_step"] = double(counter.events - before) / double(state.iterations());
    state.counters["allocs_per_step"] = double(allocations) / double(state.iterations());
}
BENCHMARK(BM_StepWithContactEvents)->Unit(benchmark::kMillisecond);

}  // namespace

// Expands to the program's main function, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
