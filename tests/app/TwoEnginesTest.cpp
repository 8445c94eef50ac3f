#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/RunOptions.h"
#include "app/SceneSetup.h"
#include "platform/core/KeyCode.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"

namespace {

// A scripted headless run: which scene, its input, frame time, seed and time scale, and the objects
// whose placement the trace follows.
struct RunSpec {
    std::string scene;  // empty: the demo scene
    const char* script;
    float dt;
    std::uint64_t seed;
    float timeScale;
    std::vector<const char*> objects;
};

// One engine running one spec; every frame adds the clock, the held key and the objects' positions.
class Rider {
public:
    explicit Rider(const RunSpec& spec) : spec_(spec), engine_(std::make_unique<platform::Engine>()) {}

    void Load() {
        const platform::Engine::Scope scope(engine_.get());
        std::string error;
        auto script = platform::InputScript::Parse(spec_.script, "two.input", error);
        ASSERT_TRUE(script) << error;
        platform::Random::Global().Seed(spec_.seed);
        platform::Time::setTimeScale(spec_.timeScale);
        engine_->AddSystem(std::make_unique<platform::InputSystem>(std::move(*script)));
        engine_->AddSystem(std::make_unique<platform::PhysicsWorld>());
        RunOptions options;
        options.headless = true;
        options.sceneSource = spec_.scene.empty() ? RunOptions::SceneSource::Demo : RunOptions::SceneSource::Named;
        options.scene = spec_.scene;
        ASSERT_TRUE(SceneSetup::Load(options, *engine_, error)) << error;
    }

    void Step() {
        engine_->Frame(spec_.dt);
        // The statics read the engine whose frame ran last.
        trace.push_back(platform::Time::time());
        trace.push_back(platform::Time::unscaledTime());
        trace.push_back(float(platform::Time::frameCount()));
        trace.push_back(platform::Input::GetKey(platform::KeyCode::W) ? 1.0f : 0.0f);
        for (const char* name : spec_.objects) {
            const platform::GameObject* o = engine_->scene().Find(name);
            ASSERT_NE(o, nullptr) << name;
            const platform::Vector3 p = o->transform().position();
            trace.insert(trace.end(), {p.x, p.y, p.z});
        }
    }

    std::vector<float> trace;

private:
    RunSpec spec_;
    std::unique_ptr<platform::Engine> engine_;
};

constexpr int kFrames = 90;

// The ride holds the throttle from the start and steers; the demo's mover walks on W from frame 20 only,
// its wanderer follows the seed, and its clock runs at half speed with a longer frame.
const RunSpec kRide{"track", "0 key_down W\n30 key_down D\n60 key_up D\n", 0.02f, 3, 1.0f, {"KstlBike"}};
const RunSpec kDemo{"", "20 key_down W\n50 key_up W\n", 0.05f, 7, 0.5f, {"Mover", "Wanderer", "Pivot/Satellite"}};

std::vector<float> Alone(const RunSpec& spec) {
    Rider r(spec);
    r.Load();
    for (int f = 0; f < kFrames; ++f) r.Step();
    return r.trace;
}

TEST(TwoEnginesTest, InterleavedEnginesEachRunAsTheyDoAlone) {
    const std::vector<float> ride = Alone(kRide);
    const std::vector<float> demo = Alone(kDemo);
    ASSERT_FALSE(ride.empty());
    ASSERT_NE(ride, demo);

    // Made before either loads: each load, Awake and frame must reach its own engine's state.
    Rider a(kRide);
    Rider b(kDemo);
    a.Load();
    b.Load();
    for (int f = 0; f < kFrames; ++f) {
        a.Step();
        b.Step();
        if (f == kFrames / 2) {
            // A third engine made and dropped mid-run (its input driver resets input both ways)
            // leaves the running engines' clocks, input and random sources alone.
            platform::Engine third;
            third.AddSystem(std::make_unique<platform::InputSystem>());
            third.Frame(0.1f);
            platform::Random::Global().NextUInt();
        }
    }
    EXPECT_EQ(a.trace, ride);
    EXPECT_EQ(b.trace, demo);
}

}  // namespace
