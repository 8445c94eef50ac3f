// Transform bookkeeping over 2,000 rider-like rigs (a 12-deep spine-to-hand chain with four limbs
// below a bike's root: 24 bones each), in the three patterns a riding frame makes: a pose written
// bone by bone then every bone read (animation, then drawing), a solver writing one bone and reading
// the tip below it straight after (IK), and reads with nothing changed (a second camera). Time per rig.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace {

using namespace platform;

// One rig's transforms as non-owning pointers; the objects are created in the engine's scene.
// Entry i of limbRoots and entry i of tips belong to the same limb, which the solver benchmark
// relies on.
struct Rig {
    std::vector<Transform*> bones;  // parents before children
    std::vector<Transform*> limbRoots;
    std::vector<Transform*> tips;
};

struct Field {
    Engine engine;
    std::vector<Rig> rigs;

    // Each rig gets 1 root, 7 spine bones and 4 limbs of 4 bones, so 1 + 7 + 16 = 24; the longest
    // chain is 1 + 7 + 4 = 12.
    explicit Field(int count) {
        Log::SetStderrEnabled(false);
        rigs.resize(std::size_t(count));
        for (Rig& rig : rigs) {
            Transform* t = &engine.scene().CreateGameObject("Bike").transform();
            rig.bones.push_back(t);
            // The old t is the parent and the new bone then replaces it, so each pass hangs one
            // level deeper and t ends as the chest.
            for (int i = 0; i < 7; ++i) rig.bones.push_back(t = Add("Spine", *t, {0, 0.2f, 0}));
            Transform* chest = t;
            for (int limb = 0; limb < 4; ++limb) {
                // Limbs 0 and 1 sit at x -0.2, 2 and 3 at 0.2; even ones hang at y -0.6, odd ones
                // at 0.1.
                Transform* s = Add("Limb", *chest, {limb < 2 ? -0.2f : 0.2f, limb % 2 ? 0.1f : -0.6f, 0});
                rig.bones.push_back(s);
                rig.limbRoots.push_back(s);
                for (int i = 0; i < 3; ++i) rig.bones.push_back(s = Add("Bone", *s, {0, -0.3f, 0.05f}));
                rig.tips.push_back(s);
            }
        }
    }
    Transform* Add(const char* name, Transform& parent, Vector3 at) {
        Transform& t = engine.scene().CreateGameObject(name, &parent).transform();
        t.setLocalPosition(at);
        return &t;
    }
};

float ReadAll(const Rig& rig) {
    float sum = 0.0f;
    for (const Transform* b : rig.bones) sum += b->position().x;
    return sum;
}

void Report(benchmark::State& state, const Field& field) {
    // Rate and invert together give seconds per rig: 100 iterations over 2,000 rigs in 2 s show as
    // 10 microseconds.
    state.counters["per_rig"] = benchmark::Counter(double(state.iterations()) * double(field.rigs.size()),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PoseWrittenThenEveryBoneRead(benchmark::State& state) {
    Field field(int(state.range(0)));
    float angle = 0.0f;
    for (auto _ : state) {
        angle += 0.5f;
        for (Rig& rig : field.rigs) {
            // Only the root is placed in world space; the other bones get local rotations and keep
            // the offsets given when built.
            rig.bones[0]->SetPositionAndRotation({angle, 0, 0}, Quaternion::Euler(0, angle, 0));
            for (std::size_t i = 1; i < rig.bones.size(); ++i)
                rig.bones[i]->setLocalRotation(Quaternion::Euler(angle * 0.01f, float(i), 0));
        }
        // Reading starts after every rig is written, so no read falls between two writes of a
        // pose.
        float sum = 0.0f;
        for (const Rig& rig : field.rigs) sum += ReadAll(rig);
        benchmark::DoNotOptimize(sum);
    }
    Report(state, field);
}

void BM_SolverWritesABoneThenReadsTheTip(benchmark::State& state) {
    Field field(int(state.range(0)));
    float angle = 0.0f;
    for (auto _ : state) {
        angle += 0.5f;
        float sum = 0.0f;
        for (Rig& rig : field.rigs)
            for (std::size_t limb = 0; limb < rig.limbRoots.size(); ++limb) {
                // Multiplying on the left turns the limb about the world X axis, on top of its
                // current rotation. The turns add up: 0.5, 1.0 and 1.5 degrees make 3 after three
                // iterations.
                rig.limbRoots[limb]->setRotation(Quaternion::Euler(angle, 0, 0) * rig.limbRoots[limb]->rotation());
                // The tip is three bones below the one just written, so its position depends on
                // that write.
                sum += rig.tips[limb]->position().y;
            }
        // Keeps the compiler from dropping the reads, whose sum is otherwise unused.
        benchmark::DoNotOptimize(sum);
    }
    Report(state, field);
}

void BM_EveryBoneReadWithNothingChanged(benchmark::State& state) {
    Field field(int(state.range(0)));
    for (auto _ : state) {
        float sum = 0.0f;
        for (const Rig& rig : field.rigs) sum += ReadAll(rig);
        benchmark::DoNotOptimize(sum);
    }
    Report(state, field);
}

BENCHMARK(BM_PoseWrittenThenEveryBoneRead)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolverWritesABoneThenReadsTheTip)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EveryBoneReadWithNothingChanged)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
